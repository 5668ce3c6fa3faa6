// An input starting with 'B' is taken as the plaintext: it is enciphered under the fuzzer's key
// first, so the BSON reader is reached as well; any other input is a whole save file.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/serialization/date_time_field.h"
#include "persistence/saves/encryption_helper.h"
#include "persistence/saves/save_converter.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_parser.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

using namespace Thornvale::Saves;

// Nested record, used both as a list element and as a map value below.
struct Item {
    std::string name;
    int64_t amount = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("amount", amount);
    }
};

// Covers the shapes a save field can take here: signed and unsigned integers, a date, a list of
// records, and maps keyed by integer and by string.
class FuzzRecord final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Economy";
    int32_t Coins = 0;
    uint32_t Gems = 0;
    Engine::DateTime When;
    std::vector<Item> Items;
    std::map<int32_t, std::string> Slots;
    std::map<std::string, Item> Heroes;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Coins", Coins);
        v.Field("Gems", Gems);
        v.Field("When", When);
        v.Field("Items", Items);
        v.Field("Slots", Slots);
        v.Field("Heroes", Heroes);
    }
};

// The fixed objects an input passes through, in the order packer, converter, parser. SaveUnpack
// keeps one in a static, so the setup is paid for once and not per input.
struct Reader {
    Reader() {
        SaveEncryptionSettings key;
        key.KeyData = "000102030405060708090a0b0c0d0e0f101112131415161718191a";
        key.Sgs = "a0a1a2a3a4a5a6a7";
        packer = std::make_unique<SavePacker>(key, Engine::TimeZone::Utc());
        // Derived from the same settings the packer received, so that text enciphered with it can
        // be read back by Unpack. The counts 27 and 8 are the byte lengths of the two literals, 54
        // and 16 hex digits; changing a literal's length means changing its count.
        cipherKey = EncryptionHelper::GenerateKey(*SaveEncryptionSettings::ParseHex(key.KeyData, 27),
                                                  *SaveEncryptionSettings::ParseHex(key.Sgs, 8), 16);
        auto catalogue = std::make_shared<SaveTypeCatalogue>();
        catalogue->Add<FuzzRecord>();
        parser =
            std::make_unique<SaveParser>(catalogue, SerializationVersion{},
                                         std::make_shared<Engine::VirtualClock>(), Engine::TimeZone::Utc());
        converter.AddConverter(std::make_shared<Converter::DropOlderSavesConverter>(1));
    }
    std::unique_ptr<SavePacker> packer;
    Engine::Bytes cipherKey;
    std::unique_ptr<SaveParser> parser;
    SaveConverter converter;
};

}  // namespace

namespace FuzzTargets {

void SaveUnpack(Input data) {
    static Reader reader;
    try {
        Engine::Bytes file(data.begin(), data.end());
        // The marker byte itself is dropped: a 'B' followed by five bytes enciphers just those
        // five.
        if (!data.empty() && data[0] == 'B')
            file = EncryptionHelper::Encrypt(reader.cipherKey, data.subspan(1), 128);
        SaveValue tree = reader.packer->Unpack(std::span<const uint8_t>(file));
        // SaveError is the one accepted way to refuse an input. Any other exception leaves this
        // function and counts as a failure of the run.
        reader.parser->FromJson(reader.converter.ConvertToLatest(&tree));
    } catch (const SaveError&) {
    }
}

}  // namespace FuzzTargets
