#pragma once

#include "platform/guid.h"

// The files of the driver's firmware volume. Data lies in a file's first raw section.
// tools/make_volume.py reads the GUIDs from here.
namespace qorv {

inline constexpr Guid kSetupDriverFile = "3E5A9C70-14B8-4D6F-8A23-F7C1906BD4E5"_guid;
// The subtype of the driver file's freeform section that holds the SetupDataBlob.
inline constexpr Guid kSetupDataSection = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;
// The subtype of the freeform section before it, which names the fonts' authors and licences.
inline constexpr Guid kNoticesSection = "0C7E51B9-A6D3-4F28-91E4-3D85B7F2C60A"_guid;

// TrueType fonts, each with the glyphs of all nine languages.
inline constexpr Guid kTextFontFile = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
inline constexpr Guid kBoldFontFile = "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid;
inline constexpr Guid kLightFontFile = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;

// The GUI's numbered images: a u32 count, then for each its u32 number, offset in the file and
// size, then the PNG data.
inline constexpr Guid kGuiImageFile = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

// The built-in shell, an application.
inline constexpr Guid kShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

// The board's HII package list, and the NVAR streams of its default settings.
inline constexpr Guid kBoardFormsFile = "94D2E7A0-6B1C-4835-BF79-E0A3C54D1826"_guid;
inline constexpr Guid kStdDefaultsFile = "47A8F3C1-D059-4E62-8B3D-71C6E9A2054F"_guid;
inline constexpr Guid kMfgDefaultsFile = "D83B69E5-27F4-4C10-A5C8-9E41B0D7F362"_guid;

// BMP images: the quiet-boot logo, a second one for 4K screens, and the text POST screen's badge.
inline constexpr Guid kLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
inline constexpr Guid kLogo4KFile = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;
inline constexpr Guid kBadgeFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;

}  // namespace qorv
