/*
 * Pins the Spanish text a user reads when a file operation fails. One test walks a table of error
 * numbers through reasonFor, one gives it a number with no row there, and the last passes errors
 * to cannotCreate and cannotOpen, which put the same reason after the file's name. The comparisons
 * are on exact text, so a changed accent or comma in the messages must be changed here as well.
 */
#include "runtime/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace vexaro::runtime::messages {
namespace {

// Every errno that open, read, write, fsync, close, fstat, lstat, rename and unlink list for files,
// with its Spanish reason: none may reach the user as a bare number.
TEST(Messages, EveryFileErrorHasItsSpanishReason) {
    // Some names share one number on some systems: on Linux EAGAIN equals EWOULDBLOCK and
    // EOPNOTSUPP equals ENOTSUP. Such rows must carry the same text, or one of them fails there.
    const struct {
        int errorNumber;
        // Starts in lower case and has no final full stop, because the sentence around it supplies
        // the colon before and the stop after.
        const char* reason;
    } cases[] = {
        {ENOENT, "no existe"},
        {EACCES, "no tiene permiso para ello"},
        {EPERM, "no tiene permiso para ello"},
        {EISDIR, "es una carpeta, no un archivo"},
        {ENOTDIR, "una parte de la ruta no es una carpeta"},
        {ENOTEMPTY, "en su lugar hay una carpeta que no está vacía"},
        {EEXIST, "ya existe un archivo con ese nombre"},
        {ENOSPC, "no queda espacio en el disco"},
#ifdef EDQUOT  // not on Windows
        {EDQUOT, "se ha agotado la cuota de disco"},
#endif
        {EROFS, "el disco es de solo lectura"},
        {messages::kReadOnlyFile, "es de solo lectura"},
        {EFBIG, "el archivo supera el tamaño máximo permitido"},
        {EOVERFLOW, "el archivo es demasiado grande para este sistema"},
        {ENAMETOOLONG, "el nombre es demasiado largo"},
        {EILSEQ, "el nombre tiene caracteres que el disco no admite"},
        {EINVAL, "el disco no admite este nombre o esta operación"},
        {EIO, "error de lectura o escritura en el disco"},
        {EMFILE, "hay demasiados archivos abiertos"},
        {ENFILE, "hay demasiados archivos abiertos"},
        {ENOMEM, "no queda memoria libre"},
        {ELOOP, "hay demasiados enlaces simbólicos en la ruta"},
        {EMLINK, "la carpeta tiene demasiados enlaces"},
        {EXDEV, "el archivo nuevo y el antiguo están en discos distintos"},
        {EBUSY, "el archivo está en uso"},
        {ETXTBSY, "el archivo está en uso"},
        {EAGAIN, "el archivo está bloqueado en este momento; inténtelo de nuevo"},
        {EWOULDBLOCK, "el archivo está bloqueado en este momento; inténtelo de nuevo"},
        {EINTR, "la operación se ha interrumpido"},
        {ENXIO, "el dispositivo al que lleva el nombre no está disponible"},
        {ENODEV, "el dispositivo al que lleva el nombre no existe"},
        {EPIPE, "el programa que debía recibir los datos se ha cerrado"},
        {EDESTADDRREQ, "el disco de red o externo no está conectado"},
        {ENOTCONN, "el disco de red o externo no está conectado"},
        {ETIMEDOUT, "el disco de red no responde"},
#ifdef ESTALE  // not on Windows
        {ESTALE, "el archivo ya no está en el disco de red"},
#endif
#ifdef ENOMEDIUM  // not on Windows
        {ENOMEDIUM, "no hay ningún disco en la unidad"},
#endif
#ifdef EUCLEAN  // not on Windows
        {EUCLEAN, "el sistema de archivos del disco está dañado"},
#endif
        {EOPNOTSUPP, "el sistema no admite esta operación"},
        {ENOTSUP, "el sistema no admite esta operación"},
        {ENOSYS, "el sistema no admite esta operación"},
        {EBADF, "error interno del programa al usar el archivo"},
        {EFAULT, "error interno del programa al usar el archivo"},
    };
    for (const auto& c : cases) {
        // Several rows share a text, as EACCES and EPERM do, so a failure also prints the number
        // and the system's own wording for it.
        EXPECT_EQ(reasonFor(c.errorNumber), c.reason)
            << "errno " << c.errorNumber << " (" << std::strerror(c.errorNumber) << ")";
    }
}

TEST(Messages, AnUnknownNumberStillReadsAsASentence) {
    // The number appears as plain digits, 4000 and not 4.000.
    EXPECT_EQ(reasonFor(4000), "error inesperado del sistema (número 4000)");
}

TEST(Messages, TheReasonEndsTheSentenceThatNamesTheFile) {
    // The name stands in «», then come a colon, the table's reason for EEXIST and a second
    // sentence saying that nothing was written.
    EXPECT_EQ(cannotCreate("A.LOT.ASC", EEXIST),
              "No se puede crear el archivo «A.LOT.ASC»: ya existe un archivo con ese nombre. No se ha "
              "escrito nada.");
    // Unlike cannotCreate, cannotOpen ends after the reason and says nothing about writing.
    EXPECT_EQ(cannotOpen("A.LOT", ENXIO),
              "No se puede abrir el archivo «A.LOT»: el dispositivo al que lleva el nombre no está "
              "disponible.");
}

}  // namespace
}  // namespace vexaro::runtime::messages
