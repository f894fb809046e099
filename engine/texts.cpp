#include "engine/texts.h"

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
        if (!prompt.empty()) prompt += cr + cr;
        prompt += paragraph;
    }
    return prompt;
}

std::string noVerifiedFile() {
    return "No hay ningún archivo verificado. Seleccione un archivo en la lista y pulse \"VERIFICA FORMATO Y "
           "VALIDEZ DEL ARCHIVO\" antes de convertirlo.";
}

std::string emptyFile(std::string_view fileName) {
    return "El archivo " + quoted(fileName) + " está vacío: no contiene ninguna combinación.";
}

std::string incompleteCombination(std::string_view fileName, std::size_t numbersRead) {
    return "El archivo " + quoted(fileName) + " termina a mitad de una combinación: la última solo tiene " +
           std::to_string(numbersRead) + (numbersRead == 1 ? " número" : " números") +
           " de los 6. No se ha escrito ningún archivo.";
}

std::string unexpectedFailure(std::string_view what) {
    return "La operación no se ha podido completar: " + std::string(what) + ".";
}

}  // namespace vexaro::engine::texts
