/*
 * Keeps one function per binding row in static tables, one table for each row enum, and runs them
 * in row order against a container. Provide stores a function at its row's index and the install
 * calls walk the same table later, so a row filled after an install has run does not reach that
 * container. Rows left empty are skipped and their names returned, so a partly filled table still
 * installs the rest.
 */
#include "framework/game/bowfolk_bindings.h"

#include <algorithm>
#include <array>

namespace Bowfolk {
namespace {

// Count is the last enumerator of each row enum, so its value is the number of rows: the loader
// enum has UIController = 0 and therefore Count = 1.
template <typename Row>
constexpr size_t kCount = static_cast<size_t>(Row::Count);

// The names come from the same row macros that generate the enums, so names[i] belongs to the row
// with value i even after a row is inserted or moved.
#define BOWFOLK_ROW_NAME(name) #name,
constexpr std::array<std::string_view, kCount<BowfolkBinding>> kProjectNames{BOWFOLK_PROJECT_ROWS(BOWFOLK_ROW_NAME)};
constexpr std::array<std::string_view, kCount<LoaderSceneBinding>> kLoaderNames{
    BOWFOLK_LOADER_SCENE_ROWS(BOWFOLK_ROW_NAME)};
constexpr std::array<std::string_view, kCount<IslandsSceneBinding>> kIslandsNames{
    BOWFOLK_ISLANDS_SCENE_ROWS(BOWFOLK_ROW_NAME)};
constexpr std::array<std::string_view, kCount<MainSceneBinding>> kMainNames{BOWFOLK_MAIN_SCENE_ROWS(BOWFOLK_ROW_NAME)};
#undef BOWFOLK_ROW_NAME

// One table of binders per installer, indexed by row.
template <typename Row, typename Binder>
std::array<Binder, kCount<Row>>& Table() {
    // Built on first use, so a registration function can fill it at any point of the start-up. The
    // pair of Row and Binder selects the table: using another binder type for the same enum would
    // reach a separate, empty one.
    static std::array<Binder, kCount<Row>> table;
    return table;
}

template <typename Row, typename Binder, typename Names, typename... Args>
std::vector<std::string_view> InstallRange(Row first, Row last, const Names& names, Args&... args) {
    std::vector<std::string_view> missing;
    auto& table = Table<Row, Binder>();
    // The last row is included, hence the + 1, and the minimum keeps a last of Count inside the
    // table. When first lies after last the loop does not run and the result is empty.
    const size_t end = std::min(static_cast<size_t>(last) + 1, table.size());
    for (size_t i = static_cast<size_t>(first); i < end; ++i) {
        // An unprovided row holds an empty std::function, which tests false here; calling it would
        // throw.
        if (table[i])
            table[i](args...);
        else
            missing.push_back(names[i]);
    }
    return missing;
}

template <typename Row, typename Binder, typename Names, typename... Args>
std::vector<std::string_view> Install(const Names& names, Args&... args) {
    // Row{} has the value 0, the first row, and Count - 1 is the last one, so this covers the
    // whole enum.
    return InstallRange<Row, Binder>(Row{}, static_cast<Row>(kCount<Row> - 1), names, args...);
}

template <typename Row, typename Binder>
void Set(Row row, Binder binder) {
    // Count is not a row, and storing at its index would write past the end of the array.
    if (row >= Row::Count) return;
    Table<Row, Binder>()[static_cast<size_t>(row)] = std::move(binder);
}

template <typename Row, typename Binder>
bool Has(Row row) {
    // The range test comes first, so the table is not indexed for Count.
    return row < Row::Count && static_cast<bool>(Table<Row, Binder>()[static_cast<size_t>(row)]);
}

template <typename Row, typename Names>
std::string_view NameOf(const Names& names, Row row) {
    // The views point at string literals, so callers may keep them for as long as the program
    // runs.
    return row < Row::Count ? names[static_cast<size_t>(row)] : std::string_view("?");
}

}  // namespace

std::string_view BindingName(BowfolkBinding row) { return NameOf(kProjectNames, row); }
std::string_view BindingName(LoaderSceneBinding row) { return NameOf(kLoaderNames, row); }
std::string_view BindingName(IslandsSceneBinding row) { return NameOf(kIslandsNames, row); }
std::string_view BindingName(MainSceneBinding row) { return NameOf(kMainNames, row); }

void BowfolkBindings::Provide(BowfolkBinding row, ProjectRowBinder binder) { Set(row, std::move(binder)); }
void BowfolkBindings::Provide(LoaderSceneBinding row, SceneRowBinder binder) { Set(row, std::move(binder)); }
void BowfolkBindings::Provide(IslandsSceneBinding row, SceneRowBinder binder) { Set(row, std::move(binder)); }
void BowfolkBindings::Provide(MainSceneBinding row, SceneRowBinder binder) { Set(row, std::move(binder)); }

bool BowfolkBindings::IsProvided(BowfolkBinding row) { return Has<BowfolkBinding, ProjectRowBinder>(row); }
bool BowfolkBindings::IsProvided(LoaderSceneBinding row) { return Has<LoaderSceneBinding, SceneRowBinder>(row); }
bool BowfolkBindings::IsProvided(IslandsSceneBinding row) { return Has<IslandsSceneBinding, SceneRowBinder>(row); }
bool BowfolkBindings::IsProvided(MainSceneBinding row) { return Has<MainSceneBinding, SceneRowBinder>(row); }

std::vector<std::string_view> BowfolkBindings::InstallProject(Engine::DiContainer& container, BowfolkBinding first,
                                                              BowfolkBinding last) {
    // The project rows take a range so that the caller can do other work between stretches, such
    // as declaring signals; the scene installs below run their whole enum at once.
    return InstallRange<BowfolkBinding, ProjectRowBinder>(first, last, kProjectNames, container);
}
std::vector<std::string_view> BowfolkBindings::InstallLoaderScene(Engine::DiContainer& container,
                                                                  const ISceneFields& fields) {
    return Install<LoaderSceneBinding, SceneRowBinder>(kLoaderNames, container, fields);
}
std::vector<std::string_view> BowfolkBindings::InstallIslandsScene(Engine::DiContainer& container,
                                                                   const ISceneFields& fields) {
    return Install<IslandsSceneBinding, SceneRowBinder>(kIslandsNames, container, fields);
}
std::vector<std::string_view> BowfolkBindings::InstallMainScene(Engine::DiContainer& container,
                                                                const ISceneFields& fields) {
    return Install<MainSceneBinding, SceneRowBinder>(kMainNames, container, fields);
}

}  // namespace Bowfolk
