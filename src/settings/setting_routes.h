// Where each persisted setting lives, by setting id and store mode: under the per-user key,
// which the library opens itself, or under the mouse device class key, which only the driver
// reaches. Read by the settings operations and by the tools that show the settings.
#ifndef TACTO_SETTINGS_SETTING_ROUTES_H
#define TACTO_SETTINGS_SETTING_ROUTES_H

#include "core/platform.h"

constexpr DWORD kFirstSettingId = 101;
constexpr DWORD kLastSettingId = 163;
constexpr DWORD kSettingCount = kLastSettingId - kFirstSettingId + 1;

// Where a setting lives.
enum SettingKeyIndex : WORD {
    kClassKey = 4,  // instance 0000 of the mouse device class key, through the driver
    kUserKey = 5,   // SOFTWARE\Kovo\Padrix under HKEY_CURRENT_USER
};

// The place of every setting, by id from 101: column 0 in store mode 2, column 1 in store mode 3
// (multi-user), which moves touch sensitivity, the area switch and inertial movement to the user.
constexpr WORD SettingRouteTable[kSettingCount][2] = {
    {kClassKey, kClassKey},  // 101 VxdLoaded
    {kClassKey, kClassKey},  // 102 Controls
    {kUserKey, kUserKey},    // 103 TrayIcon
    {kClassKey, kClassKey},  // 104 HomeDirectory
    {kClassKey, kClassKey},  // 105 Swap
    {kClassKey, kClassKey},  // 106 DoubleClkSpeed
    {kClassKey, kClassKey},  // 107 M_Assign
    {kClassKey, kClassKey},  // 108 SensitivityLock
    {kClassKey, kClassKey},  // 109 HorizSensitivity
    {kClassKey, kClassKey},  // 110 VertSensitivity
    {kClassKey, kClassKey},  // 111 AccelerationEnable
    {kClassKey, kClassKey},  // 112 TrailEnable
    {kClassKey, kClassKey},  // 113 Acceleration
    {kClassKey, kClassKey},  // 114 MouseTrails
    {kClassKey, kClassKey},  // 115 Rotation
    {kUserKey, kUserKey},    // 116 SnapTo
    {kClassKey, kClassKey},  // 117 Tapping
    {kClassKey, kClassKey},  // 118 TapSettings
    {kClassKey, kClassKey},  // 119 TapTyping
    {kClassKey, kClassKey},  // 120 TapTypingDelay
    {kClassKey, kClassKey},  // 121 AutoRelease
    {kClassKey, kClassKey},  // 122 XOffset
    {kClassKey, kClassKey},  // 123 YOffset
    {kClassKey, kClassKey},  // 124 XResolution
    {kClassKey, kClassKey},  // 125 YResolution
    {kClassKey, kClassKey},  // 126 EasyX
    {kClassKey, kClassKey},  // 127 EasyScroll
    {kClassKey, kClassKey},  // 128 AutoTime
    {kClassKey, kClassKey},  // 129 CornerTapOffsetX
    {kClassKey, kClassKey},  // 130 CornerTapOffsetY
    {kClassKey, kClassKey},  // 131 EnableWheel
    {kClassKey, kClassKey},  // 132 EmuScrollLines
    {kClassKey, kClassKey},  // 133 RightBtnEmulation
    {kClassKey, kClassKey},  // 134 LockAreaSet
    {kClassKey, kClassKey},  // 135 AutoScrollLines
    {kClassKey, kClassKey},  // 136 ButtonFunction
    {kClassKey, kClassKey},  // 137 EnableFB
    {kClassKey, kClassKey},  // 138 SelectDevice
    {kClassKey, kClassKey},  // 139 SPTapping
    {kClassKey, kClassKey},  // 140 SPTapSettings
    {kClassKey, kClassKey},  // 141 SPFunction
    {kClassKey, kClassKey},  // 142 SPScroll
    {kClassKey, kClassKey},  // 143 SPTapTyping
    {kClassKey, kClassKey},  // 144 SPTapTypingDelay
    {kClassKey, kUserKey},   // 145 TouchSensitivity
    {kClassKey, kClassKey},  // 146 ZThresholdMode
    {kClassKey, kUserKey},   // 147 EnableAreaSwitch
    {kClassKey, kUserKey},   // 148 AreaSwitch_HL
    {kClassKey, kUserKey},   // 149 AreaSwitch_VT
    {kClassKey, kUserKey},   // 150 AreaSwitch_HR
    {kClassKey, kUserKey},   // 151 AreaSwitch_VB
    {kClassKey, kUserKey},   // 152 EnableInertialMovement
    {kClassKey, kClassKey},  // 153 SP_PressSelect
    {kClassKey, kClassKey},  // 154 SP_Raw_Z_ON
    {kClassKey, kClassKey},  // 155 EnablePadScrollHV
    {kClassKey, kClassKey},  // 156 TPOnOffStatus
    {kClassKey, kClassKey},  // 157 GlideExtend_Enable
    {kClassKey, kClassKey},  // 158 Scroll_Type
    {kClassKey, kClassKey},  // 159 PZ_ScrollThreshold_V
    {kClassKey, kClassKey},  // 160 PZ_ScrollThreshold_H
    {kClassKey, kClassKey},  // 161 SP_ScrollThreshold_V
    {kClassKey, kClassKey},  // 162 SP_ScrollThreshold_H
    {kClassKey, kClassKey},  // 163 OfficeScrollSrc
};

// The place of a setting id from 101 to 163 in a store mode; any mode but 3 uses the column of
// mode 2.
constexpr WORD SettingKeyIndexFor(DWORD id, WORD storeMode) {
    return SettingRouteTable[id - kFirstSettingId][storeMode == 3 ? 1 : 0];
}

#endif
