/*
 * Fixes the skin identifiers at compile time, one struct for each of three kinds of skin. In each
 * struct the named constants feed an array, and GetAll copies that array into owned strings in the
 * same order. The setups in skin_setups.h return these lists from GetIDs, so the array, not the
 * set of constants, decides what a pick list offers. Nothing here checks a setup's id against the
 * lists.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Bowfolk::Skins {

// The identifiers an armament skin may carry; each value is its constant's name.
struct ArmamentSkinID {
    static constexpr std::string_view Archer = "Archer";
    static constexpr std::string_view RomanSpearman = "RomanSpearman";
    static constexpr std::string_view AsianArcher = "AsianArcher";
    static constexpr std::string_view VikingAxeman = "VikingAxeman";
    static constexpr std::string_view EgyptianArcher = "EgyptianArcher";
    static constexpr std::string_view Football = "Football";
    static constexpr std::string_view Death = "Death";
    static constexpr std::string_view Sawman = "Sawman";
    static constexpr std::string_view Knifeman = "Knifeman";
    // The element type and size are deduced from the list, here nine string views. A new constant
    // needs no count changed, but it must be added here as well or GetAll leaves it out. The array
    // has to follow the constants, since its initialiser sees only names already declared in the
    // struct.
    static constexpr std::array kStaticIds = {
        Archer, RomanSpearman, AsianArcher, VikingAxeman, EgyptianArcher, Football, Death, Sawman, Knifeman};
    // The braces select the vector's iterator-range constructor, which builds each string from its
    // view. Every call makes a fresh vector, so a caller may change the result without touching
    // the array.
    static std::vector<std::string> GetAll() { return {kStaticIds.begin(), kStaticIds.end()}; }
};

// The identifiers a colour skin may carry.
struct ColorSkinID {
    static constexpr std::string_view BlueSkin = "BlueSkin";
    static constexpr std::string_view GreenSkin = "GreenSkin";
    static constexpr std::string_view YellowSkin = "YellowSkin";
    static constexpr std::string_view BlueGradientSkin = "BlueGradientSkin";
    static constexpr std::string_view RedYellowGradientSkin = "RedYellowGradientSkin";
    static constexpr std::string_view BrownSkin = "BrownSkin";
    static constexpr std::string_view MintSkin = "MintSkin";
    static constexpr std::string_view OrangeSkin = "OrangeSkin";
    static constexpr std::string_view BlueLightSkin = "BlueLightSkin";
    static constexpr std::string_view PinkSkin = "PinkSkin";
    static constexpr std::string_view PurpleSkin = "PurpleSkin";
    static constexpr std::string_view GreySkin = "GreySkin";
    // Order carries through to GetAll: index 0 is BlueSkin, index 3 BlueGradientSkin and index 11,
    // the last, GreySkin.
    static constexpr std::array kStaticIds = {
        BlueSkin,   GreenSkin, YellowSkin, BlueGradientSkin, RedYellowGradientSkin,
        BrownSkin,  MintSkin,  OrangeSkin, BlueLightSkin,    PinkSkin,
        PurpleSkin, GreySkin};
    static std::vector<std::string> GetAll() { return {kStaticIds.begin(), kStaticIds.end()}; }
};

// The identifiers a projectile-trail skin may carry.
struct ProjectileTrailSkinID {
    // These views point at string literals, which live for the whole program, so copying a view
    // out is enough to keep it.
    static constexpr std::string_view DefaultProjectileTrail = "DefaultProjectileTrail";
    static constexpr std::string_view EmeraldProjectileTrail = "EmeraldProjectileTrail";
    static constexpr std::string_view AmethystProjectileTrail = "AmethystProjectileTrail";
    static constexpr std::string_view GoldenProjectileTrail = "GoldenProjectileTrail";
    static constexpr std::string_view PrismaticProjectileTrail = "PrismaticProjectileTrail";
    static constexpr std::string_view NatureProjectileTrail = "NatureProjectileTrail";
    static constexpr std::string_view FrostProjectileTrail = "FrostProjectileTrail";
    static constexpr std::string_view InfernoProjectileTrail = "InfernoProjectileTrail";
    static constexpr std::string_view ArcaneProjectileTrail = "ArcaneProjectileTrail";
    static constexpr std::string_view ThunderProjectileTrail = "ThunderProjectileTrail";
    static constexpr std::string_view DustProjectileTrail = "DustProjectileTrail";
    static constexpr std::string_view CosmicProjectileTrail = "CosmicProjectileTrail";
    static constexpr std::string_view StarlightProjectileTrail = "StarlightProjectileTrail";
    static constexpr std::string_view SoapBubbleProjectileTrail = "SoapBubbleProjectileTrail";
    static constexpr std::string_view RomanceProjectileTrail = "RomanceProjectileTrail";
    // Fifteen entries, with the default trail first, so it also leads the list that
    // ProjectileTrailSkinSetup::GetIDs returns.
    static constexpr std::array kStaticIds = {
        DefaultProjectileTrail,   EmeraldProjectileTrail,    AmethystProjectileTrail, GoldenProjectileTrail,
        PrismaticProjectileTrail, NatureProjectileTrail,     FrostProjectileTrail,    InfernoProjectileTrail,
        ArcaneProjectileTrail,    ThunderProjectileTrail,    DustProjectileTrail,     CosmicProjectileTrail,
        StarlightProjectileTrail, SoapBubbleProjectileTrail, RomanceProjectileTrail};
    static std::vector<std::string> GetAll() { return {kStaticIds.begin(), kStaticIds.end()}; }
};

}  // namespace Bowfolk::Skins
