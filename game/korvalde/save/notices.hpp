#pragma once
// Texts persistence shows the player and the target of its log lines.
#include <string_view>

namespace korvalde::save {

inline constexpr std::string_view LOG_TARGET = "korvalde::save";

inline constexpr std::string_view LOAD_FAILED = "Uloženie sa nedalo načítať: ";
inline constexpr std::string_view SAVE_FAILED = "Ukladanie zlyhalo: ";
// Appended to a load notice when the unreadable file could not be kept aside, so this run
// does not write over it.
inline constexpr std::string_view NOT_SAVING = " (súbor sa nedal odložiť, táto hra sa neukladá)";
// A new world that was not made, followed by the reason.
inline constexpr std::string_view NEW_WORLD_FAILED = "Nový svet sa nezačal: ";
inline constexpr std::string_view COPY_FAILED = "kópia uloženia sa nedala vytvoriť: ";

}  // namespace korvalde::save
