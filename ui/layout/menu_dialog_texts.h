// The words of the two dialogs the file list's menu opens, which both windows show: the size of a
// split's parts and the numbers of a draw.
#pragma once

#include <string_view>

namespace vexaro::ui::layout::dialog_texts {

inline constexpr std::string_view kAccept = "Aceptar";
inline constexpr std::string_view kCancel = "Cancelar";

inline constexpr std::string_view kPartSizeTitle = "Dividir en partes";
inline constexpr std::string_view kPartSizeLabel = "&Combinaciones por parte:";
inline constexpr std::string_view kPartSizeName = "Combinaciones por parte";  // the field's accessible name
inline constexpr std::string_view kPartSizeGiven = "8";                       // what the field starts with

inline constexpr std::string_view kDrawTitle = "Comprobar con un sorteo";
inline constexpr std::string_view kDrawCaption = "Los seis &números del sorteo y el complementario:";
// Each number's field is named by this and its place, 1 to 6.
inline constexpr std::string_view kNumberName = "Número ";
inline constexpr std::string_view kComplementaryName = "Complementario";
inline constexpr std::string_view kComplementaryMark = "C:";

}  // namespace vexaro::ui::layout::dialog_texts
