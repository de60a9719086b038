// Motion modes and tracking, end to end.
#include "rows.h"

namespace tacto_wine {
namespace {

// Views the caller's memory in place, so the export works on the very bytes that the harness
// compares afterwards.
TactoGlideExtendSettings* Glide(BYTE* b) { return reinterpret_cast<TactoGlideExtendSettings*>(b); }

// Serves as the caller's block, the expected input and the expected reply, so a byte changed in
// either direction shows. It must be defined before the table that copies it.
const Bytes kGlide = Pattern(TACTO_GLIDE_EXTEND_SETTINGS_SIZE, 0x6B);

// The first arguments of SetDisplayMode, SetAbsolute and the tracking pair appear in no request.
// The tracking value is set with 0 and read with 4, so that argument does not select what is read.
// SetAbsolute cuts 0x101 to its low byte and sends 01 00, while EnableInertialMovement keeps all
// 32 bits.
const E2eCase kMotionCases[] = {
    {"EnableMovement", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_EnableMovement)(0x01020304); },
     0xD8262460, framed(le32({0x01020304})), 2, kNoReply},
    {"SetDisplayModeSendsTheLow16Bits",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetDisplayMode)(1, 0xAAAA0102, 0xBBBB0304); },
     0xD8262470, framed({0x02, 0x01, 0x04, 0x03}), 2, kNoReply},
    {"SetAbsolute", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetAbsolute)(2, 0x101); }, 0xD82625A0,
     framed({0x01, 0x00}), 2, kNoReply},
    {"EnableInertialMovement",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_EnableInertialMovement)(0x80000000); }, 0xD8262664,
     framed(le32({0x80000000})), 2, kNoReply},
    {"SetDisableTracking",
     [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetDisableTracking)(3, 0x55667788); }, 0xD8262A74,
     framed(le32({0x55667788})), 2, kNoReply},
    {"GetDisableTrackingAfterSetDisableTracking",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetDisableTracking)(4, Words(b)); }, 0xD8262A78,
     kNoInput, 4, le32({0x55667788}),
     After([] { return TACTO_DLL_EXPORT(Kovo_SetDisableTracking)(0, 0x55667788); })},
    {"SetMuShortening", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetMuShortening)(0x0000BEEF); },
     0xD8262A7C, framed(le32({0x0000BEEF})), 2, kNoReply},
    {"GetMuShorteningAfterSetMuShortening",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetMuShortening)(Words(b)); }, 0xD8262A80, kNoInput,
     4, le32({0x0000BEEF}),
     After([] { return TACTO_DLL_EXPORT(Vxd_SetMuShortening)(0x0000BEEF); })},
    {"SetGlideExtendSetting",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_SetGlideExtendSetting)(Glide(b)); }, 0xD8262674,
     framed(kGlide), 0, kNoReply, HoldingBytes(kGlide)},
    // The query sends nothing and gets the stored settings back over the caller's.
    {"GetGlideExtendSettingAfterSetGlideExtendSetting",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetGlideExtendSetting)(Glide(b)); }, 0xD8262678,
     kNoInput, TACTO_GLIDE_EXTEND_SETTINGS_SIZE, kGlide,
     After(
         [] {
             // Stores the block straight from the constant, while the caller's memory is filled
             // with zeros. Were the pattern already in that memory, a query that wrote nothing
             // back would pass.
             return TACTO_DLL_EXPORT(Kovo_SetGlideExtendSetting)(
                 reinterpret_cast<const TactoGlideExtendSettings*>(kGlide.data()));
         },
         HoldingBytes(zeros(TACTO_GLIDE_EXTEND_SETTINGS_SIZE)))},
};
// GoogleTest reads the table when it registers the tests from main, after the constants above have
// been initialized.
TACTO_E2E_TESTS(Motion, kMotionCases);

}  // namespace
}  // namespace tacto_wine
