/*
 * Checks that CachedCast gives the same pointer as dynamic_cast, both when it works an answer out
 * and when it remembers one. Templates stamp out many distinct classes in three layouts, and
 * casting them in rotation makes them compete for the memo's slots. A second test covers null,
 * upcasts and casts that start from an interface.
 */
#include "engine/core/cached_cast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The virtual destructor makes the type polymorphic, which dynamic_cast needs, and lets
// unique_ptr<Base> delete the derived objects.
struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct IPing {
    virtual ~IPing() = default;
    virtual int Ping() const = 0;
};
struct IPong {
    virtual ~IPong() = default;
    int pong = 7;
};
// Interfaces at different offsets, so a remembered offset of one type is wrong for another.
template <int N>
struct Pinger final : Base, IPing {
    int Ping() const override { return N; }
};
// IPong comes before IPing here, which moves IPing to a different offset than in Pinger. The added
// 1000 tells the two families apart when Ping is called.
template <int N>
struct PingPonger final : Base, IPong, IPing {
    int Ping() const override { return 1000 + N; }
};
// Has neither interface, so a failed cast must come out as null on repeated asks too.
template <int N>
struct Plain final : Base {};

// Makes three types for each N, grouped by family: 40 values give 120 objects of 120 different
// types.
template <int... N>
std::vector<std::unique_ptr<Base>> ManyTypes(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Base>> out;
    (out.push_back(std::make_unique<Pinger<N>>()), ...);
    (out.push_back(std::make_unique<PingPonger<N>>()), ...);
    (out.push_back(std::make_unique<Plain<N>>()), ...);
    return out;
}

// Far more dynamic types than the memo has slots, cast in turn several times over: every answer,
// remembered or not, is dynamic_cast's.
TEST(CachedCast, AgreesWithDynamicCastForEveryTypeAcrossSharedSlots) {
    const auto objects = ManyTypes(std::make_integer_sequence<int, 40>{});
    // Later rounds ask again about types already seen, when their slots may since have been taken
    // by others.
    for (int round = 0; round < 3; ++round) {
        for (const auto& object : objects) {
            Base* b = object.get();
            EXPECT_EQ(Engine::CachedCast<IPing>(b), dynamic_cast<IPing*>(b));
            EXPECT_EQ(Engine::CachedCast<IPong>(b), dynamic_cast<IPong*>(b));
            if (IPing* ping = Engine::CachedCast<IPing>(b)) {
                // Calling through the pointer shows that it really lands on the IPing part of the
                // object.
                EXPECT_EQ(ping->Ping(), dynamic_cast<IPing*>(b)->Ping());
            }
            const Base* cb = b;
            EXPECT_EQ(Engine::CachedCast<const IPing>(cb), dynamic_cast<const IPing*>(cb));
        }
    }
}

TEST(CachedCast, UpcastsNullAndCastsBackFromAnInterface) {
    Base* none = nullptr;
    EXPECT_EQ(Engine::CachedCast<IPing>(none), nullptr);
    PingPonger<1> object;
    IPing* ping = &object;
    EXPECT_EQ(Engine::CachedCast<Base>(ping), static_cast<Base*>(&object));
    // A sideways cast: IPing and IPong are unrelated, so the answer has to go through the complete
    // object.
    EXPECT_EQ(Engine::CachedCast<IPong>(ping), static_cast<IPong*>(&object));
    EXPECT_EQ(Engine::CachedCast<Base>(static_cast<Base*>(&object)), static_cast<Base*>(&object));
}

}  // namespace
