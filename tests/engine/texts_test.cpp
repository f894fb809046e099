/*
 * Holds the Spanish texts shown to the user to their exact wording, character by character. The
 * help and the warning are fixed prompts whose paragraphs are parted by carriage returns alone;
 * the message about a report that did not open is put together from the file name and a reason
 * chosen by the shell's code. A change of wording in the texts has to be made here too.
 */
#include "engine/texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vexaro::engine {
namespace {

TEST(Texts, HelpPromptJoinsFiveParagraphsWithTwoCarriageReturns) {
    const std::string prompt = texts::helpPrompt();
    // Five paragraphs have four gaps of two carriage returns each, 4 * 2 = 8. Counting them apart
    // from the full comparison shows at once whether a break or a word has changed.
    EXPECT_EQ(std::count(prompt.begin(), prompt.end(), '\r'), 8);
    EXPECT_EQ(prompt.find('\n'), std::string::npos);
    EXPECT_EQ(
        prompt,
        "VEXARO es una extensión del programa KORVAL, destinado a la investigación de juegos de azar 6/49 a "
        "través de la simulación.\r\rEsta utilidad sirve para adaptar los ficheros de combinaciones "
        "generados por la aplicación KORVAL y almacenados en archivos con extensión .LOT, al formato LEGAL "
        "reconocido por las administraciones para su validación.\r\rTambién permite convertir los archivos "
        "de combinaciones con formato LEGAL (.ASC) al formato propio del programa KORVAL (.LOT) y cuyo "
        "nombre no puede exceder de 8 letras.\r\rEsta utilidad genera nuevos ficheros a partir de los "
        "archivos originales que deseamos convertir pero nunca modifica dichos archivos.\r\rLos ficheros "
        "resultantes pueden ser .LOT (para trabajarlos desde KORVAL) o de extensión .ASC una vez "
        "convertidos al formato LEGAL requerido para su validación en administraciones.");
    // The space in front is part of the title.
    EXPECT_EQ(texts::kHelpTitle, " Ayuda rápida de VEXARO");
}

TEST(Texts, WarningPromptIsTwoParagraphsAndOneEmptyLine) {
    EXPECT_EQ(
        texts::warningPrompt(),
        "El nombre de los archivos con formato LEGAL y convertidos al formato propio del programa KORVAL, "
        "deberán tener como máximo 8 letras para el nombre y 3 para la extensión, que únicamente podrá ser "
        ".LOT\r\rEn caso de que estos requisitos no se cumplan, deberá renombrar a mano el nombre de los "
        "ficheros resultantes para que puedan ser abiertos por el programa KORVAL.");
}

// The shell's answer when the report just saved cannot be shown, said in the words of the file
// calls where they mean the same.
TEST(Texts, AReportNotOpenedSaysWhyByTheShellsCode) {
    // Each row but the last has a reason of its own. Code 12 stands for the codes without one,
    // where the message gives the number itself; should 12 ever get its own wording, this row
    // needs another code to keep that path tested.
    const struct {
        std::intptr_t code;
        const char* reason;
    } cases[] = {
        {0, "el sistema no ha encontrado cómo abrirlo"},
        {2, "no se encuentra el archivo"},
        {5, "no tiene permiso para ello"},
        {8, "no hay memoria suficiente"},
        {26, "lo está usando otro programa"},
        {31, "no hay ningún programa asociado a las páginas .html"},
        {29, "el programa que las abre no ha respondido"},
        {12, "el sistema ha respondido con el código 12"},
    };
    for (const auto& c : cases) {
        // Whatever the reason, the message ends by saying that the report stays saved, since only
        // showing it failed.
        EXPECT_EQ(texts::reportNotOpened("A.ASC.informe.html", c.code),
                  std::string("No se pudo abrir el informe «A.ASC.informe.html»: ") + c.reason +
                      ". El informe queda guardado.")
            << c.code;
    }
}

}  // namespace
}  // namespace vexaro::engine
