// The generated schema read back from its descriptors, against the protocol's own table.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "identity.pb.h"
#include "pg/pg_identity.grpc.pb.h"
#include "pg/pg_profile.grpc.pb.h"
#include "profile.grpc.pb.h"
#include "services/consent_social_profile/profile/login_platform.h"

namespace {

namespace Protocol = ZireVarorador::Meta::Protocol;
using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;

// The generated pool knows a file once its code is linked in: one message of each file is named
// here, so every file is.
const bool kEveryFileLinked = Protocol::DtoCurrency::descriptor() && Protocol::DtoBaseProfile::descriptor() &&
                              Protocol::DtoShowProfile::descriptor() &&
                              Protocol::Pg::DtoGetProfileData::descriptor() &&
                              Protocol::Pg::DtoShowProfile::descriptor();

// Looks a message up by its full dotted name, in which a nested message follows its parent, as in
// DtoShowProfile.Response. A name the pool doesn't know gives null. Reading the flag here ties
// each lookup to the generated files being linked.
const Descriptor* Message(const std::string& name) {
    EXPECT_TRUE(kEveryFileLinked);
    return DescriptorPool::generated_pool()->FindMessageTypeByName(name);
}

// The fields where a slip is easy: numbers out of order, labels, one-of groups, deprecated flags,
// explicit presence and types from the other package.
TEST(ProfileProtocolSchema, FieldsKeepTheirNumbersLabelsAndFlags) {
    // One row describes one field completely, and each column is compared even when it holds false
    // or an empty string. A row therefore also fails when a field gains a label, group or flag it
    // should not have.
    struct Case {
        const char* message;
        const char* field;
        int number;
        bool repeated;
        const char* oneof;  // the real one-of group, or "" for none
        bool deprecated;
        bool explicitPresence;  // marked optional
        const char* type;       // the message or enum type's full name, or "" for a scalar
    };
    // Put before each message name in the table. Rows that start with Pg. thereby reach the nested
    // package, so DtoShowProfile.Response and Pg.DtoShowProfile.Response are two different
    // messages.
    const std::string p = "ZireVarorador.Meta.Protocol.";
    const Case cases[] = {
        {"DtoItem", "count", 7, false, "", false, false, ""},
        {"DtoItem", "details", 4, true, "", false, false, "google.protobuf.Any"},
        {"DtoReward", "itemsMap", 2, true, "", true, false, "ZireVarorador.Meta.Protocol.DtoKeyValueLong"},
        {"DtoPagination", "last_id", 1, false, "", false, true, ""},
        {"DtoBaseProfile", "is_developer", 20, false, "", false, false, ""},
        {"DtoBaseProfile", "clan", 19, false, "", false, true, "ZireVarorador.Meta.Protocol.DtoPlayerClan"},
        {"DtoBaseProfile", "is_test", 10, false, "", true, false, ""},
        {"DtoCreateProfileRequest", "identities", 4, true, "", false, false,
         "ZireVarorador.Meta.Protocol.DtoIdentity"},
        {"DtoCreateProfileRequest", "secret_key", 1, false, "", true, false, ""},
        {"DtoCreateProfileRequest", "details", 99, true, "", true, false,
         "ZireVarorador.Meta.Protocol.DtoKeyValue"},
        {"DtoCreateProfileResponse", "try_social_network", 4, false, "", false, false, ""},
        {"DtoCheckNicknameResponse", "error", 1, false, "", false, false,
         "ZireVarorador.Meta.Protocol.DtoCheckNicknameResponse.DtoError"},
        {"DtoItemSlotChange", "slot", 2, false, "item_slot", false, false,
         "ZireVarorador.Meta.Protocol.DtoSlot"},
        {"DtoItemSlotChange", "deleted_index", 3, false, "item_slot", false, false, ""},
        {"DtoProfileMutation", "partial_profile", 3, false, "", true, false,
         "ZireVarorador.Meta.Protocol.DtoBaseProfile"},
        {"DtoProfileNotification", "compensation", 3, false, "notification", false, false,
         "ZireVarorador.Meta.Protocol.DtoCompensationNotification"},
        {"DtoCompensationNotification", "for", 1, false, "", false, false,
         "ZireVarorador.Meta.Protocol.DtoCompensationNotification.CompensationGoods"},
        {"DtoCompensationNotification.CompensationGoods", "item", 2, false, "", false, true, ""},
        {"DtoProfileChange", "extensions", 100, true, "", false, false, "google.protobuf.Any"},
        {"DtoShortProfile", "frame_id", 9, false, "", false, false, ""},
        {"DtoIdentity", "platform_name", 3, false, "", false, false,
         "ZireVarorador.Meta.Protocol.DtoIdentity.Platform"},
        {"DtoIdentity", "identity", 2, false, "", true, false, ""},
        {"DtoShowProfile.Response", "empty", 1, false, "result", false, false, "google.protobuf.Empty"},
        {"DtoLinkIdentity.Response", "error", 1, false, "result", false, false,
         "ZireVarorador.Meta.Protocol.DtoLinkIdentity.Error"},
        {"DtoGetProfileByIdentity.Response", "profile", 2, false, "result", true, false,
         "ZireVarorador.Meta.Protocol.DtoBaseProfile"},
        {"DtoIdentityRequest", "platform", 1, false, "", true, false, ""},
        {"Pg.DtoGetProfileData.Response", "profile", 7, false, "", false, false,
         "ZireVarorador.Meta.Protocol.DtoBaseProfile"},
        {"Pg.DtoCreateProfileResponse", "save_date_ts", 7, false, "", false, false, ""},
        {"Pg.DtoShowProfile.Response", "profile", 2, false, "result", false, false,
         "ZireVarorador.Meta.Protocol.Pg.DtoGetProfileData.Response"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + "." + c.field);
        const Descriptor* message = Message(p + c.message);
        // Fatal, since the descriptor is dereferenced next; it ends the whole test, so rows after
        // a missing message are not checked.
        ASSERT_NE(message, nullptr);
        const FieldDescriptor* field = message->FindFieldByName(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->number(), c.number);
        EXPECT_EQ(field->is_repeated(), c.repeated);
        // In proto3 a field marked optional is wrapped in a synthetic one-of of its own. Asking
        // for the real one skips that wrapper, so DtoPagination.last_id gives an empty group here
        // while its optional mark is checked separately below.
        const auto* oneof = field->real_containing_oneof();
        EXPECT_EQ(oneof ? oneof->name() : std::string(), c.oneof);
        EXPECT_EQ(field->options().deprecated(), c.deprecated);
        // Checks the keyword and not mere presence. A singular message field has presence either
        // way, so clan is true only because it is declared optional, while error in
        // DtoCheckNicknameResponse has presence and is still false.
        EXPECT_EQ(field->has_optional_keyword(), c.explicitPresence);
        // A field has a message type, an enum type or neither, so at most one of the two branches
        // fills this in. For a scalar both are null and the string stays empty, as its row
        // expects.
        std::string type;
        if (field->message_type()) type = field->message_type()->full_name();
        if (field->enum_type()) type = field->enum_type()->full_name();
        EXPECT_EQ(type, c.type);
    }
}

// Declaration order, which the table lists and the numbers do not follow.
TEST(ProfileProtocolSchema, FieldsAreDeclaredInTheTablesOrder) {
    const Descriptor* profile = Message("ZireVarorador.Meta.Protocol.DtoBaseProfile");
    ASSERT_NE(profile, nullptr);
    // The index given to field() is the position in the declaration, not the field's number. For
    // DtoBaseProfile, field(8) is the one numbered 20 and the last is numbered 10. Sorting the
    // declarations by number would leave the wire format unchanged but fail here.
    std::vector<int> numbers;
    for (int i = 0; i < profile->field_count(); ++i) numbers.push_back(profile->field(i)->number());
    EXPECT_EQ(numbers,
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 20, 11, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 10}));
    const Descriptor* request = Message("ZireVarorador.Meta.Protocol.DtoCreateProfileRequest");
    // The list is reused, so the profile's numbers have to go first.
    numbers.clear();
    for (int i = 0; i < request->field_count(); ++i) numbers.push_back(request->field(i)->number());
    EXPECT_EQ(numbers, (std::vector<int>{4, 2, 3, 1, 99}));
}

// Reserving a number stops the schema compiler from accepting a new field with it. Without that, a
// reused number would make old data be read as the new field.
TEST(ProfileProtocolSchema, ReservedNumbersStayReserved) {
    struct Case {
        const char* message;
        std::vector<int> reserved;
    };
    const Case cases[] = {{"ZireVarorador.Meta.Protocol.DtoBaseProfile", {12, 13}},
                          {"ZireVarorador.Meta.Protocol.DtoProfileChange", {5, 6}}};
    for (const Case& c : cases) {
        const Descriptor* message = Message(c.message);
        ASSERT_NE(message, nullptr);
        std::vector<int> reserved;
        // Ranges in a message descriptor exclude their end, so 12 and 13 may be one range from 12
        // to 14 or two ranges of one number each. Flattening them into single numbers makes both
        // forms compare equal.
        for (int i = 0; i < message->reserved_range_count(); ++i)
            for (int n = message->reserved_range(i)->start; n < message->reserved_range(i)->end; ++n)
                reserved.push_back(n);
        EXPECT_EQ(reserved, c.reserved) << c.message;
    }
}

TEST(ProfileProtocolSchema, EveryServiceOffersItsProceduresUnderItsFullName) {
    struct Case {
        const char* service;
        std::vector<std::string> methods;
    };
    // Methods are listed in declaration order and compared as a whole list, so a procedure that is
    // added, dropped, renamed or moved fails its row.
    const Case cases[] = {
        {"ZireVarorador.Meta.Protocol.ProfileCreateService", {"CreateProfile", "InitProfile"}},
        {"ZireVarorador.Meta.Protocol.ProfileService",
         {"GetProfile", "ChangeNickname", "CheckNickname", "ChangeDisplayName", "GetAttributes",
          "SetAttributes", "DeleteAccount", "GetProperties"}},
        {"ZireVarorador.Meta.Protocol.IdentityService",
         {"LinkIdentity", "ShowProfile", "GetIdentities", "AttachIdentity", "CreateSecret",
          "GetProfileByIdentity", "UpdateAnalyticsId"}},
        {"ZireVarorador.Meta.Protocol.Pg.PgProfileCreateService", {"CreateProfile"}},
        {"ZireVarorador.Meta.Protocol.Pg.PgProfileService", {"GetProfileData", "SetSave", "GetSave"}},
        {"ZireVarorador.Meta.Protocol.Pg.PgIdentityService", {"ShowProfile"}},
    };
    // Services are looked up in the pool directly and not through Message(), so the flag is
    // checked here as well.
    ASSERT_TRUE(kEveryFileLinked);
    for (const Case& c : cases) {
        const auto* service = DescriptorPool::generated_pool()->FindServiceByName(c.service);
        ASSERT_NE(service, nullptr) << c.service;
        std::vector<std::string> methods;
        for (int i = 0; i < service->method_count(); ++i) {
            methods.push_back(service->method(i)->name());
            // Each procedure is unary: one request and one answer, with no stream in either
            // direction.
            EXPECT_FALSE(service->method(i)->client_streaming() || service->method(i)->server_streaming());
        }
        EXPECT_EQ(methods, c.methods) << c.service;
    }
    // The request type comes from the outer package and the response type from the nested one.
    // Both packages have a create service with a method of this name, so the full type names are
    // what tells them apart.
    const auto* create = DescriptorPool::generated_pool()
                             ->FindServiceByName("ZireVarorador.Meta.Protocol.Pg.PgProfileCreateService")
                             ->FindMethodByName("CreateProfile");
    EXPECT_EQ(create->input_type()->full_name(), "ZireVarorador.Meta.Protocol.DtoCreateProfileRequest");
    EXPECT_EQ(create->output_type()->full_name(), "ZireVarorador.Meta.Protocol.Pg.DtoCreateProfileResponse");
    // dependency() counts imports from 0 in the order they are written, so this is the third
    // import of the file that declares the message. Adding or moving an import ahead of it changes
    // the index.
    EXPECT_EQ(Message("ZireVarorador.Meta.Protocol.Pg.DtoShowProfile")->file()->dependency(2)->name(),
              "pg/pg_profile.proto");
}

// A tag byte is the field number times 8 plus the wire type. 0x22 is 4 x 8 + 2, followed by length
// 5; inside, 0x18 is 3 x 8 + 0 with the value 1, and 0x22 0x01 starts a string of one byte. That
// makes 2 + 5 = 7 bytes in all. Anything else written, such as a field set by default, would
// lengthen the result.
TEST(ProfileProtocolSchema, ACreateRequestWithOnlyIdentitiesWritesField4Alone) {
    Protocol::DtoCreateProfileRequest request;
    Protocol::DtoIdentity* identity = request.add_identities();
    identity->set_platform_name(Protocol::DtoIdentity::DEVICE);
    identity->set_uid("u");
    // Field 4, length-delimited, holding field 3 = 1 and field 4 = "u".
    EXPECT_EQ(request.SerializeAsString(), std::string("\x22\x05\x18\x01\x22\x01u", 7));
}

TEST(ProfileProtocolSchema, AnAnswerWithFieldsThisSchemaLacksStillReads) {
    Protocol::DtoCreateProfileResponse response;
    response.set_secret_key("k");
    // A serialized message is a plain run of fields, so more can be appended as raw bytes. Field
    // 50 as a varint has the tag 50 x 8 + 0 = 400, which is 0x90 0x03; field 51 with a length has
    // 51 x 8 + 2 = 410, which is 0x9a 0x03. The length 8 covers both fields with their values.
    std::string wire = response.SerializeAsString();
    // Field 50 as a varint and field 51 as bytes: unknown here.
    wire += std::string("\x90\x03\x07\x9a\x03\x02hi", 8);
    Protocol::DtoCreateProfileResponse read;
    // Parsing must succeed and keep the known field, so a server may add fields before the
    // client's schema has them.
    ASSERT_TRUE(read.ParseFromString(wire));
    EXPECT_EQ(read.secret_key(), "k");
}

TEST(ProfileProtocolSchema, OneOfMembersReplaceEachOther) {
    Protocol::DtoShowProfile::Response response;
    EXPECT_EQ(response.result_case(), Protocol::DtoShowProfile::Response::RESULT_NOT_SET);
    response.mutable_profile()->set_id("p");
    // Choosing another member destroys the one held before, so a pointer taken from
    // mutable_profile() must not be used after this call. Reading the member alone is not enough
    // to switch; the mutable accessor is what selects it, even when the message stays empty.
    response.mutable_empty();
    EXPECT_EQ(response.result_case(), Protocol::DtoShowProfile::Response::kEmpty);
    EXPECT_FALSE(response.has_profile());
}

TEST(ProfileProtocolSchema, PlatformNumbersMatchTheClientsOwn) {
    using UserProfilePackage::Platform;
    // Pairs the two enums by meaning. They are unrelated types, so the compiler can't notice when
    // their numbers drift apart, and a cast from one to the other would then name a different
    // platform.
    const struct {
        Platform client;
        Protocol::DtoIdentity::Platform wire;
    } cases[] = {{Platform::NotSet, Protocol::DtoIdentity::NOT_SET},
                 {Platform::Device, Protocol::DtoIdentity::DEVICE},
                 {Platform::GooglePlay, Protocol::DtoIdentity::GOOGLE_PLAY},
                 {Platform::AppleId, Protocol::DtoIdentity::APPLE_ID},
                 {Platform::AppleGameCenter, Protocol::DtoIdentity::APPLE_GAME_CENTER},
                 {Platform::Facebook, Protocol::DtoIdentity::FACEBOOK},
                 {Platform::Telegram, Protocol::DtoIdentity::TELEGRAM}};
    for (const auto& c : cases) EXPECT_EQ(static_cast<int>(c.client), static_cast<int>(c.wire));
    // The loop sees only the pairs listed above. The count, which includes NOT_SET, makes a
    // platform added to the schema fail here until it gets a pair.
    EXPECT_EQ(Protocol::DtoIdentity::Platform_descriptor()->value_count(), 7);
}

}  // namespace
