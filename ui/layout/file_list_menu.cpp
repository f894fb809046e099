/*
 * Keeps the file list's menu as one constant table and hands it out whole, in the order shown, or
 * as the single item for an action. Both functions refer into the table itself, which lasts as
 * long as the program, so callers may keep what they get.
 */
#include "ui/layout/file_list_menu.h"

#include <array>
#include <stdexcept>

namespace vexaro::ui::layout {

namespace {

using engine::FileAction;

// The array takes its length from the rows. Rows that name no Asks act at once; the two that do
// are those whose caption ends in "…", and the two marks must agree. The letters after "&" differ
// from row to row.
constexpr std::array kItems{
    MenuItem{FileAction::SaveCorrectedCopy, "Guardar copia &corregida", "Guardar copia corregida",
             "Escribe junto al archivo una copia sin los fallos que se pueden corregir"},
    MenuItem{FileAction::ImportAsLegal, "&Importar como LEGAL", "Importar como LEGAL",
             "Escribe las combinaciones del archivo en el formato LEGAL"},
    MenuItem{FileAction::Split, "&Dividir en partes…", "Dividir en partes",
             "Divide el archivo en partes de como mucho las combinaciones que se indiquen",
             MenuItem::Asks::PartSize},
    MenuItem{FileAction::DrawCheck, "Comprobar con un &sorteo…", "Comprobar con un sorteo",
             "Cuenta los aciertos de cada combinación con los seis números y el complementario de un sorteo",
             MenuItem::Asks::Draw},
    MenuItem{FileAction::Statistics, "&Estadísticas", "Estadísticas",
             "Muestra las veces que sale cada número, los pares e impares, los bajos y altos y las sumas"},
};

}  // namespace

std::span<const MenuItem> fileListMenu() {
    return kItems;
}

const MenuItem& menuItem(engine::FileAction action) {
    for (const MenuItem& item : kItems) {
        if (item.action == action) return item;
    }
    // Reached by an action without a row in the table.
    throw std::out_of_range("no menu item for that action");
}

}  // namespace vexaro::ui::layout
