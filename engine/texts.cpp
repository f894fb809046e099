/*
 * Builds the window's messages that need joining or a value filled in, from the fixed pieces of
 * the header and the wording of runtime::messages. Each function returns a finished text and keeps
 * no state.
 */
#include "engine/texts.h"

#include <cerrno>

#include "runtime/messages.h"
#include "runtime/text.h"

namespace vexaro::engine::texts {

using runtime::messages::quoted;

std::string warningPrompt() {
    const std::string cr = runtime::characterFromCode(13);
    return std::string(kWarningFirst) + cr + cr + std::string(kWarningSecond);
}

std::string helpPrompt() {
    const std::string cr = runtime::characterFromCode(13);
    std::string prompt;
    for (const std::string_view paragraph : kHelpParagraphs) {
        // The separator goes before each paragraph but the first, so the prompt neither starts nor
        // ends with blank lines.
        if (!prompt.empty()) prompt += cr + cr;
        prompt += paragraph;
    }
    return prompt;
}

std::string noVerifiedFile() {
    return "No hay ningún archivo verificado. Seleccione un archivo en la lista y pulse \"VERIFICA FORMATO Y "
           "VALIDEZ DEL ARCHIVO\" antes de convertirlo.";
}

std::string incompleteCombination(std::string_view fileName, std::size_t numbersRead) {
    return "El archivo " + quoted(fileName) + " termina a mitad de una combinación: la última solo tiene " +
           std::to_string(numbersRead) + (numbersRead == 1 ? " número" : " números") +
           " de los 6. No se ha escrito ningún archivo.";
}

// The full stop is added here, so what should come without one.
std::string unexpectedFailure(std::string_view what) {
    return "La operación no se ha podido completar: " + std::string(what) + ".";
}

std::string reportNotOpened(std::string_view reportName, std::intptr_t shellCode) {
    // The shell's own codes (SE_ERR_…); 0 where the system gives none.
    std::string reason;
    // Codes that mean the same to the user share a reason. Each reason is a fragment without
    // capital or full stop, as it is set after a colon in the sentence below. An unlisted code is
    // shown as its number.
    switch (shellCode) {
        case 2:
        case 3:
            reason = "no se encuentra el archivo";
            break;
        case 5:
            // Goes through the errno value to use the program's usual wording for denied access.
            reason = runtime::messages::reasonFor(EACCES);
            break;
        case 8:
            reason = kNoMemory;
            break;
        case 26:
            reason = "lo está usando otro programa";
            break;
        case 27:
        case 31:
            reason = "no hay ningún programa asociado a las páginas .html";
            break;
        case 28:
        case 29:
        case 30:
            reason = "el programa que las abre no ha respondido";
            break;
        case 0:
            reason = "el sistema no ha encontrado cómo abrirlo";
            break;
        default:
            reason = "el sistema ha respondido con el código " + std::to_string(shellCode);
    }
    return "No se pudo abrir el informe " + runtime::messages::quoted(reportName) + ": " + reason +
           ". El informe queda guardado.";
}

}  // namespace vexaro::engine::texts
