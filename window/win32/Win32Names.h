#pragma once

// How the program's windows are found from outside (the tests' driver).

namespace trovaradici::win32 {

// The window classes.
inline constexpr wchar_t ApplicationClass[] = L"TrovaradiciApplication";
inline constexpr wchar_t FormClass[] = L"TrovaradiciForm";
inline constexpr wchar_t CanvasClass[] = L"TrovaradiciCanvas";
// The n-th control created on a form (from 0, the description's order) has
// this identifier plus n.
inline constexpr int FirstControlId = 1000;

} // namespace trovaradici::win32
