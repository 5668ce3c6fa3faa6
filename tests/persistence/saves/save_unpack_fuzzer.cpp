// A libFuzzer target for reading save files: Unpack (cipher, BSON, the UTF-16 text fallback), the
// version converters and FromJson, which must turn any bytes into a document or a SaveError and
// never crash or allocate without bound. Not part of the test build; with clang, from the source
// tree (one command, split here for reading):
//
//   clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -DBOWFOLK_FUZZ -I.
//     tests/persistence/saves/save_unpack_fuzzer.cpp
//     persistence/saves/{bson_codec,encryption_helper,save_converter,save_encryption_settings,save_error,
//       save_packer,save_parser,save_type_catalogue,save_value,save_value_json,save_value_reader,
//       save_value_writer}.cpp
//     engine/datetime/*.cpp engine/core/clock.cpp engine/log/log.cpp engine/text/number_parse.cpp
//     engine/serialization/json_text.cpp engine/di/type_name.cpp -lcrypto -lspdlog -lfmt
//     -o save_unpack_fuzzer
//   ./save_unpack_fuzzer -max_len=4096 corpus/
//
// An input starting with 'B' is taken as the plaintext: it is enciphered under the fuzzer's key
// first, so the BSON reader is fuzzed as well; any other input is a whole save file.
#ifdef BOWFOLK_FUZZ
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/log/log.h"
#include "engine/serialization/date_time_field.h"
#include "persistence/saves/encryption_helper.h"
#include "persistence/saves/save_converter.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_parser.h"

namespace {

using namespace Thornvale::Saves;

struct Item {
    std::string name;
    int64_t amount = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("amount", amount);
    }
};

class FuzzRecord final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Economy";
    int32_t Coins = 0;
    Engine::DateTime When;
    std::vector<Item> Items;
    std::map<int32_t, std::string> Slots;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Coins", Coins);
        v.Field("When", When);
        v.Field("Items", Items);
        v.Field("Slots", Slots);
    }
};

struct Reader {
    Reader() {
        Engine::Log::SetConsoleEnabled(false);
        SaveEncryptionSettings key;
        key.KeyData = "000102030405060708090a0b0c0d0e0f101112131415161718191a";
        key.Sgs = "a0a1a2a3a4a5a6a7";
        packer = std::make_unique<SavePacker>(key, Engine::TimeZone::Utc());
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Reader reader;
    try {
        Engine::Bytes file(data, data + size);
        if (size > 0 && data[0] == 'B')
            file = EncryptionHelper::Encrypt(reader.cipherKey, std::span<const uint8_t>(data + 1, size - 1),
                                             128);
        SaveValue tree = reader.packer->Unpack(std::span<const uint8_t>(file));
        reader.parser->FromJson(reader.converter.ConvertToLatest(&tree));
    } catch (const SaveError&) {
    }
    return 0;
}
#endif
