#include "persistence/saves/save_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Thornvale::Saves::SaveValue;

std::string Name(int i) {
    return "m" + std::to_string(i);
}

// Objects below and above the size where names are looked up through an index behave alike.
class SaveValueObjects : public ::testing::TestWithParam<int> {};

TEST_P(SaveValueObjects, FindSetAndRemoveAgreeWithTheMemberOrderAtAnyWidth) {
    const int width = GetParam();
    SaveValue object = SaveValue::Object();
    for (int i = 0; i < width; ++i) object.Set(Name(i), SaveValue::Int32(i));
    // A repeated name replaces the value in its place.
    object.Set(Name(0), SaveValue::String("again"));
    ASSERT_EQ(object.members().size(), static_cast<size_t>(width));
    EXPECT_EQ(object.members().front().first, Name(0));
    EXPECT_EQ(object.Find(Name(0))->AsString(), "again");
    for (int i = 1; i < width; ++i) ASSERT_EQ(object.Find(Name(i))->AsInt32(), i) << i;
    EXPECT_EQ(object.Find("absent"), nullptr);

    // Removing one moves the later members up; every name still finds its own value.
    ASSERT_TRUE(object.Remove(Name(1)));
    EXPECT_EQ(object.Find(Name(1)), nullptr);
    for (int i = 2; i < width; ++i) ASSERT_EQ(object.Find(Name(i))->AsInt32(), i) << i;
    object.Set(Name(1), SaveValue::Int32(-1));
    EXPECT_EQ(object.members().back().first, Name(1));
    EXPECT_EQ(object.Find(Name(1))->AsInt32(), -1);

    // A copy is its own: changing it leaves the original's members and lookups alone.
    SaveValue copy = object;
    copy.Set(Name(2), SaveValue::Bool(true));
    copy.AddNew("only in the copy", SaveValue::Null());
    EXPECT_EQ(object.Find(Name(2))->AsInt32(), 2);
    EXPECT_EQ(object.Find("only in the copy"), nullptr);
    EXPECT_TRUE(copy.Find(Name(2))->AsBool());
    EXPECT_NE(copy.Find("only in the copy"), nullptr);

    object.Clear();
    EXPECT_EQ(object.Find(Name(3)), nullptr);
    object.Set(Name(3), SaveValue::Int32(3));
    EXPECT_EQ(object.Find(Name(3))->AsInt32(), 3);
}

INSTANTIATE_TEST_SUITE_P(Widths, SaveValueObjects, ::testing::Values(3, 17, 40, 1000));

}  // namespace
