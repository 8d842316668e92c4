#pragma once

// Build flags. Fixed when the application is built (override one with -DKDV_DEFINE_<Flag>=0/1);
// the defaults are this Android build's. The region (IsCN / IsHW) comes from the
// configuration asset on every call.
#ifndef KDV_DEFINE_LogEnabled
#define KDV_DEFINE_LogEnabled 0
#endif
#ifndef KDV_DEFINE_SkipHotUpdate
#define KDV_DEFINE_SkipHotUpdate 0
#endif
#ifndef KDV_DEFINE_IsOpenCircle
#define KDV_DEFINE_IsOpenCircle 0
#endif
#ifndef KDV_DEFINE_IsEditor
#define KDV_DEFINE_IsEditor 0
#endif
#ifndef KDV_DEFINE_IsMobile
#define KDV_DEFINE_IsMobile 1
#endif
#ifndef KDV_DEFINE_IsH5
#define KDV_DEFINE_IsH5 0
#endif
#ifndef KDV_DEFINE_IsAndroid
#define KDV_DEFINE_IsAndroid 1
#endif
#ifndef KDV_DEFINE_IsIOS
#define KDV_DEFINE_IsIOS 0
#endif
#ifndef KDV_DEFINE_IsStandalone
#define KDV_DEFINE_IsStandalone 0
#endif
#ifndef KDV_DEFINE_IsWebGL
#define KDV_DEFINE_IsWebGL 0
#endif
#ifndef KDV_DEFINE_IsWX
#define KDV_DEFINE_IsWX 0
#endif
#ifndef KDV_DEFINE_IsAndroidWX
#define KDV_DEFINE_IsAndroidWX 0
#endif
#ifndef KDV_DEFINE_IsIosWX
#define KDV_DEFINE_IsIosWX 0
#endif
#ifndef KDV_DEFINE_Is58Test
#define KDV_DEFINE_Is58Test 0
#endif

class DefineSymbols {
public:
    static constexpr bool LogEnabled() { return KDV_DEFINE_LogEnabled; }
    static constexpr bool SkipHotUpdate() { return KDV_DEFINE_SkipHotUpdate; }
    static constexpr bool IsOpenCircle() { return KDV_DEFINE_IsOpenCircle; }
    static constexpr bool IsEditor() { return KDV_DEFINE_IsEditor; }
    static constexpr bool IsMobile() { return KDV_DEFINE_IsMobile; }
    static constexpr bool IsH5() { return KDV_DEFINE_IsH5; }
    static constexpr bool IsAndroid() { return KDV_DEFINE_IsAndroid; }
    static constexpr bool IsIOS() { return KDV_DEFINE_IsIOS; }
    static constexpr bool IsStandalone() { return KDV_DEFINE_IsStandalone; }
    static constexpr bool IsWebGL() { return KDV_DEFINE_IsWebGL; }
    static constexpr bool IsWX() { return KDV_DEFINE_IsWX; }
    static constexpr bool IsAndroidWX() { return KDV_DEFINE_IsAndroidWX; }
    static constexpr bool IsIosWX() { return KDV_DEFINE_IsIosWX; }
    static constexpr bool Is58Test() { return KDV_DEFINE_Is58Test; }
    // Domestic build: the configuration asset's localisation is exactly "cn".
    static bool IsCN();
    // Overseas build: any other localisation (also none).
    static bool IsHW() { return !IsCN(); }
};
