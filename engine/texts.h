// The fixed texts of the window's operations, kept in one place. Each text stands exactly as the
// user sees it, leading and trailing spaces included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexaro::engine::texts {

// Result labels before the first verification.
inline constexpr std::string_view kLabel2Initial = "FORMATO RECONOCIDO:";
inline constexpr std::string_view kLabel3Initial = "COMBINACIONES DE 6/49 VALIDADAS:";

// Result labels after a verification: first piece, file name, second piece.
inline constexpr std::string_view kLegalFormatBefore = "  El archivo ";
inline constexpr std::string_view kLegalFormatAfter = " contiene combinaciones en el formato LEGAL";
inline constexpr std::string_view kKorvalFormatBefore = " El archivo ";
inline constexpr std::string_view kKorvalFormatAfter = " contiene combinaciones en el formato KORVAL";
inline constexpr std::string_view kCountBefore = " Combinaciones de 6/49 validadas en ";
inline constexpr std::string_view kCountAfter = " : ";

// The suffixes appended to the whole chosen name.
inline constexpr std::string_view kLegalSuffix = ".ASC";
inline constexpr std::string_view kKorvalSuffix = ".LOT";

// The naming warning shown before every LEGAL to KORVAL conversion.
inline constexpr std::string_view kWarningTitle = "ADVERTENCIA IMPORTANTE DE VEXARO";
inline constexpr std::string_view kWarningFirst =
    "El nombre de los archivos con formato LEGAL y convertidos al formato propio del programa KORVAL, "
    "deberán tener como máximo 8 letras para el nombre y 3 para la extensión, que únicamente podrá ser .LOT";
inline constexpr std::string_view kWarningSecond =
    "En caso de que estos requisitos no se cumplan, deberá renombrar a mano el nombre de los ficheros "
    "resultantes para que puedan ser abiertos por el programa KORVAL.";

// The quick help.
inline constexpr std::string_view kHelpTitle = " Ayuda rápida de VEXARO";
// Each paragraph is one literal broken over lines: no comma is missing between its pieces.
inline constexpr std::string_view kHelpParagraphs[] = {
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    "VEXARO es una extensión del programa KORVAL, destinado a la investigación de juegos de azar 6/49 a "
    "través de la simulación.",
    "Esta utilidad sirve para adaptar los ficheros de combinaciones generados por la aplicación KORVAL y "
    "almacenados en archivos con extensión .LOT, al formato LEGAL reconocido por las administraciones para "
    "su validación.",
    "También permite convertir los archivos de combinaciones con formato LEGAL (.ASC) al formato propio del "
    "programa KORVAL (.LOT) y cuyo nombre no puede exceder de 8 letras.",
    "Esta utilidad genera nuevos ficheros a partir de los archivos originales que deseamos convertir pero "
    "nunca modifica dichos archivos.",
    "Los ficheros resultantes pueden ser .LOT (para trabajarlos desde KORVAL) o de extensión .ASC una vez "
    "convertidos al formato LEGAL requerido para su validación en administraciones.",
};

// Title of the box that reports a failed operation.
inline constexpr std::string_view kFailureTitle = "VEXARO";

// The warning prompt: two paragraphs joined by two carriage returns.
std::string warningPrompt();
// The help prompt: five paragraphs joined by two carriage returns each.
std::string helpPrompt();

// Why an operation or the shell failed when memory ran out.
inline constexpr std::string_view kNoMemory = "no hay memoria suficiente";

// Failures found by the operations themselves.
std::string noVerifiedFile();
std::string incompleteCombination(std::string_view fileName, std::size_t numbersRead);
std::string unexpectedFailure(std::string_view what);
// The shell could not show the report just saved; shellCode is what it returned (32 or less).
std::string reportNotOpened(std::string_view reportName, std::intptr_t shellCode);

}  // namespace vexaro::engine::texts
