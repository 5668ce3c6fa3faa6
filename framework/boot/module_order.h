#pragma once

// Where each module stands in discovery order. Modules of equal priority install in this
// order, so it is fixed here, once, instead of depending on which file registered first.
// A module missing from this list registers with kUnlisted and comes after the listed ones,
// in the order it was registered.
namespace Thornvale::Core::ModuleOrder {

inline constexpr int AppMetricaAnalyticsInstaller = 1;
inline constexpr int AppLovinMaxAdsInstaller = 2;
inline constexpr int FacebookAnalyticsInstaller = 3;
inline constexpr int BowfolkInstaller = 4;
inline constexpr int BowfolkFirebaseInstaller = 5;
inline constexpr int BowfolkShopInstaller = 6;
inline constexpr int SlingshotGlobalInstaller = 7;
inline constexpr int BowfolkAnalyticsInstaller = 8;
inline constexpr int WalletInstaller = 9;
inline constexpr int AppFlowInstaller = 10;
inline constexpr int SavesInstaller = 11;
inline constexpr int ShopInstaller = 12;
inline constexpr int ConfigsInstaller = 13;
inline constexpr int DebugPanelInstaller = 14;
inline constexpr int AnalyticsInstaller = 15;
inline constexpr int UIInstaller = 16;
inline constexpr int TimeInstaller = 17;
inline constexpr int CoreInstaller = 18;
inline constexpr int SettingsInstaller = 19;
inline constexpr int GDPRInstaller = 20;
inline constexpr int BattlePassSceneInstaller = 21;
inline constexpr int FakeAdsInstaller = 22;
inline constexpr int AppsFlyerAnalyticsInstaller = 23;
inline constexpr int UtilsInstaller = 24;
inline constexpr int AndroidNotificationsInstaller = 25;
inline constexpr int FirebaseConfigsInstaller = 26;
inline constexpr int LateInitializableInstaller = 27;
inline constexpr int DebugAnalyticsInstaller = 28;
inline constexpr int AppsflyerAdRevenueConnectorInstaller = 29;
inline constexpr int CurrenciesInstaller = 30;
inline constexpr int AdsInstaller = 31;

inline constexpr int kUnlisted = 1000;

}  // namespace Thornvale::Core::ModuleOrder
