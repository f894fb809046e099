/*
 * Words the two remedies for a file with faults and runs their dialogue: choose one, ask, write,
 * refresh the file list, report. The import passes through a step that may run it twice, first
 * with default options and again with múltiples expanded if the user agrees. No failure is caught
 * here, so one thrown while writing skips both the refresh and the closing box.
 */
#include "engine/remedy_offer.h"

#include "engine/corrected_copy.h"
#include "engine/loose_import.h"
#include "engine/source_texts.h"
#include "runtime/message_box.h"

namespace vexaro::engine {

namespace {

std::string combinationsCounted(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " combinación" : " combinaciones");
}

// The carriage return breaks the box's line, and the second sentence appears only when something
// was set aside. Its verbs follow that count: 1 gives "1 combinación con fallos no se ha copiado:
// está en", 3 gives "3 combinaciones con fallos no se han copiado: están en".
std::string copyDone(const CorrectionResult& result) {
    std::string text = "Se ha guardado la copia corregida " + result.copyName + " con " +
                       combinationsCounted(result.kept) + ".";
    if (result.setAside > 0) {
        text += '\r';
        text += combinationsCounted(result.setAside);
        text += result.setAside == 1 ? " con fallos no se ha copiado: está en "
                                     : " con fallos no se han copiado: están en ";
        text += result.setAsideName + ", con su línea y el motivo.";
    }
    return text;
}

std::string importDone(const ImportResult& result) {
    if (result.written)
        return "Se ha guardado " + result.outputName + " con " + combinationsCounted(result.combinations) +
               ".";
    // front() is taken without a test, so a result that was not written must carry at least one
    // entry in firstRefused.
    const RefusedLine& first = result.firstRefused.front();
    return "No se ha guardado " + result.outputName + ": " + std::to_string(result.refused) +
           (result.refused == 1 ? " línea no es" : " líneas no son") +
           " una combinación de seis números distintos de 1 a 49.\rLa primera, línea " +
           std::to_string(first.line) + ": " + first.text + ": " + first.reason + ".";
}

}  // namespace

namespace texts {

std::string correctedCopyQuestion(const std::string& fileName) {
    return "¿Guardar una copia corregida?\r\rSe escribe " + correctedCopyName(fileName) +
           " con las combinaciones sin fallos, en su orden y en el formato exacto; las que tienen fallos no "
           "se "
           "copian y quedan en " +
           setAsideListName(fileName) + ", con su línea y el motivo. " + fileName + " no se modifica.";
}

// Expects the first refused line to be a múltiple, since its multipleNumbers gives both the size
// and the number of combinations quoted. importForWindow ensures this by asking only when every
// refused line is one.
std::string multiplesQuestion(const std::string& fileName, const ImportResult& refused) {
    const RefusedLine& first = refused.firstRefused.front();
    const std::string line = std::to_string(first.line);
    const std::string numbers = std::to_string(first.multipleNumbers) + " números";
    const std::string combinations =
        "equivale a " + combinationsCounted(combinationsOfMultiple(first.multipleNumbers));
    const bool one = refused.multiples == 1;
    const std::string found =
        one ? "La línea " + line + " de " + fileName + " es un múltiple de " + numbers + ", que " +
                  combinations
            : fileName + " tiene " + std::to_string(refused.multiples) +
                  " múltiples, líneas de 5 o de 7 a 11 números; el primero, en la línea " + line +
                  ", tiene " + numbers + " y " + combinations;
    return found + ".\r\r¿Guardar como LEGAL (" + refused.outputName +
           ") con todas las combinaciones de seis que " + (one ? "representa?" : "representan?");
}

std::string importQuestion(const std::string& fileName) {
    return "Las líneas de " + fileName +
           " parecen combinaciones escritas con separadores.\r\r¿Guardar como LEGAL (" +
           importedName(fileName) + ")?";
}

}  // namespace texts

ImportResult importForWindow(const std::string& fileName, WindowPort& window, std::string_view title) {
    ImportResult result = importLooseText(fileName, ImportOptions{});
    // Expansion is offered only if múltiples account for all the refusals. With refused 3 and
    // multiples 2 the first result goes back as it is, and importDone words the refusal.
    if (result.written || result.multiples == 0 || result.multiples != result.refused) return result;
    const int answer = window.messageBox().show(texts::multiplesQuestion(fileName, result),
                                                runtime::MessageBoxStyle::kExclamationYesNo, title);
    if (answer != runtime::kButtonYes) return result;
    // The file is imported again from its beginning, with expand as the only change from the
    // defaults; the first result served only to word the question.
    ImportOptions expand;
    expand.expand = true;
    return importLooseText(fileName, expand);
}

void offerRemedy(const std::string& fileName, WindowPort& window) {
    // Decided once, so the question asked and the remedy carried out cannot differ.
    const bool loose = looksLikeLooseText(fileName);
    const std::string question =
        loose ? texts::importQuestion(fileName) : texts::correctedCopyQuestion(fileName);
    const int answer =
        window.messageBox().show(question, runtime::MessageBoxStyle::kExclamationYesNo, texts::kFaultTitle);
    if (answer != runtime::kButtonYes) return;
    std::string done;
    if (loose) {
        // A second box may appear inside this call. Answering No there does not end the dialogue:
        // the unwritten result still reaches the closing box, as "No se ha guardado".
        done = importDone(importForWindow(fileName, window, texts::kFaultTitle));
    } else {
        done = copyDone(writeCorrectedCopy(fileName, CorrectionOptions{}));
    }
    window.refreshFileList();
    window.messageBox().show(done, runtime::MessageBoxStyle::kInformation, texts::kFaultTitle);
}

}  // namespace vexaro::engine
