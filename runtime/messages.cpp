/*
 * Turns the outcome of a failed file operation into a complete Spanish sentence for the user.
 * Sentences about a file or folder pass its name through quoted(), and those with a system error
 * behind them take the cause from reasonFor(). Nothing here keeps state or asks the system:
 * callers hand in the errno or st_mode they already hold, and OutputFile throws the result inside
 * a Failure. Some sentences also promise what was left on disk, so a caller must reach that state
 * before using them.
 */
#include "runtime/messages.h"

#include <sys/stat.h>

#include <cerrno>

#include "runtime/printable_name.h"

namespace vexaro::runtime::messages {

std::string quoted(std::string_view fileName) {
    std::string text = "«";
    text += printableName(fileName);
    text += "»";
    return text;
}

// Every errno that open, read, write, fsync, close, fstat, lstat, rename and unlink can give on a
// file, in the words a lottery player understands. Values that are aliases on some systems
// (EWOULDBLOCK, ENOTSUP) and values some systems lack are guarded.
std::string reasonFor(int errorNumber) {
    // The results have no capital and no final stop, because callers place them after a colon and
    // close the sentence themselves: ENOENT for APUESTA.LOT gives "No se puede abrir el archivo
    // «APUESTA.LOT»: no existe."
    switch (errorNumber) {
        // Errno values are positive, so this negative code can share the switch without clashing
        // with a system one.
        case kIsDevice:
            return "es un dispositivo, no un archivo";
        case ENOENT:
            return "no existe";
        case EACCES:
        case EPERM:
            return "no tiene permiso para ello";
        case EISDIR:
            return "es una carpeta, no un archivo";
        case ENOTDIR:
            return "una parte de la ruta no es una carpeta";
        case ENOTEMPTY:
            return "en su lugar hay una carpeta que no está vacía";
        case EEXIST:
            return "ya existe un archivo con ese nombre";
        // OutputFile::flush also passes this when a write returns 0, a result that sets no errno.
        case ENOSPC:
            return "no queda espacio en el disco";
#ifdef EDQUOT
        case EDQUOT:
            return "se ha agotado la cuota de disco";
#endif
        case EROFS:
            return "el disco es de solo lectura";
        // Kept apart from EROFS: there the whole disk refuses changes, here just the one file
        // does.
        case kReadOnlyFile:
            return "es de solo lectura";
        case EFBIG:
            return "el archivo supera el tamaño máximo permitido";
        case EOVERFLOW:
            return "el archivo es demasiado grande para este sistema";
        case ENAMETOOLONG:
            return "el nombre es demasiado largo";
        case EILSEQ:
            return "el nombre tiene caracteres que el disco no admite";
        case EINVAL:
            return "el disco no admite este nombre o esta operación";
        case EIO:
            return "error de lectura o escritura en el disco";
        case EMFILE:
        case ENFILE:
            return "hay demasiados archivos abiertos";
        case ENOMEM:
            return "no queda memoria libre";
        case ELOOP:
            return "hay demasiados enlaces simbólicos en la ruta";
        case EMLINK:
            return "la carpeta tiene demasiados enlaces";
        case EXDEV:
            return "el archivo nuevo y el antiguo están en discos distintos";
        case EBUSY:
        case ETXTBSY:
            return "el archivo está en uso";
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        // Two equal case labels do not compile, so this one appears only where its value differs
        // from EAGAIN. ENOTSUP below follows the same rule.
        case EWOULDBLOCK:
#endif
            return "el archivo está bloqueado en este momento; inténtelo de nuevo";
        case EINTR:
            return "la operación se ha interrumpido";
        case ENXIO:
            return "el dispositivo al que lleva el nombre no está disponible";
        case ENODEV:
            return "el dispositivo al que lleva el nombre no existe";
        case EPIPE:
            return "el programa que debía recibir los datos se ha cerrado";
        case EDESTADDRREQ:
        case ENOTCONN:
            return "el disco de red o externo no está conectado";
        case ETIMEDOUT:
            return "el disco de red no responde";
#ifdef ESTALE
        case ESTALE:
            return "el archivo ya no está en el disco de red";
#endif
#ifdef ENOMEDIUM
        case ENOMEDIUM:
            return "no hay ningún disco en la unidad";
#endif
#ifdef EUCLEAN
        case EUCLEAN:
            return "el sistema de archivos del disco está dañado";
#endif
        case EOPNOTSUPP:
#if ENOTSUP != EOPNOTSUPP
        case ENOTSUP:
#endif
        case ENOSYS:
            return "el sistema no admite esta operación";
        // A bad descriptor or a bad address comes from the program's own call, not from the user's
        // file or disk, so the text blames the program.
        case EBADF:
        case EFAULT:
            return "error interno del programa al usar el archivo";
        default:
            // The number is kept so that an unlisted error can still be identified. Zero lands
            // here too, as "número 0", and so would a new private code added without its own case.
            return "error inesperado del sistema (número " + std::to_string(errorNumber) + ")";
    }
}

std::string cannotOpen(std::string_view fileName, int errorNumber) {
    return "No se puede abrir el archivo " + quoted(fileName) + ": " + reasonFor(errorNumber) + ".";
}

// Gives the same sentence as cannotOpen with EISDIR, for callers that learn it from the file's
// type and have no errno. Change both texts together.
std::string isFolder(std::string_view fileName) {
    return "No se puede abrir el archivo " + quoted(fileName) + ": es una carpeta, no un archivo.";
}

std::string notRegularFile(std::string_view fileName, unsigned mode) {
    // Such files never end (a device) or can be read only once (a FIFO), and a conversion reads
    // its file twice.
    const char* what = "no es un archivo normal";
    // A mode holds exactly one file type, so at most one of these tests matches and their order
    // does not matter.
    if (S_ISFIFO(mode)) what = "es una tubería, no un archivo normal";
    if (S_ISCHR(mode) || S_ISBLK(mode)) what = "es un dispositivo, no un archivo normal";
#ifdef S_ISSOCK
    if (S_ISSOCK(mode)) what = "es un socket, no un archivo normal";
#endif
    return "No se puede abrir el archivo " + quoted(fileName) + ": " + what + ".";
}

std::string cannotRead(std::string_view fileName, int errorNumber) {
    return "No se puede leer el archivo " + quoted(fileName) + ": " + reasonFor(errorNumber) + ".";
}

// The closing promise concerns the target: OutputFile uses this while setting up, and in commit()
// when a folder has appeared at the target's name.
std::string cannotCreate(std::string_view fileName, int errorNumber) {
    return "No se puede crear el archivo " + quoted(fileName) + ": " + reasonFor(errorNumber) +
           ". No se ha escrito nada.";
}

// OutputFile::failWrite chooses this only after removeTemporaryFile() has returned true; otherwise
// the last sentence would be false.
std::string cannotWrite(std::string_view fileName, int errorNumber) {
    return "No se puede escribir el archivo " + quoted(fileName) + ": " + reasonFor(errorNumber) +
           ". No se ha creado ni modificado ningún archivo.";
}

// errorNumber is what stopped the write and removeError what stopped the deletion. Both are int,
// so swapping them compiles and silently exchanges the two reasons. The temporary name should be
// the full path, so that the user can find the file and delete it.
std::string cannotWriteLeavingTemporary(std::string_view fileName, int errorNumber,
                                        std::string_view temporaryName, int removeError) {
    return "No se puede escribir el archivo " + quoted(fileName) + ": " + reasonFor(errorNumber) +
           ". El archivo " + quoted(fileName) + " no se ha modificado, pero queda el archivo temporal " +
           quoted(temporaryName) + ", que no se ha podido borrar: " + reasonFor(removeError) + ".";
}

// Takes no error number: commit() reaches this when the name no longer leads to the open file's
// device and inode, or when the rename finds nothing there.
std::string temporaryRemovedByOthers(std::string_view fileName, std::string_view temporaryName) {
    return "No se puede escribir el archivo " + quoted(fileName) +
           ": otro programa ha borrado o cambiado su archivo temporal " + quoted(temporaryName) +
           " mientras se escribía. No se ha creado ni modificado ningún archivo.";
}

std::string isFileRead(std::string_view fileName, std::string_view readName) {
    return "No se puede escribir el archivo " + quoted(fileName) + ": es el mismo archivo que se lee, " +
           quoted(readName) + ", que nunca se modifica. No se ha creado ni modificado ningún archivo.";
}

// For a target such as apuesta.lot while APUESTA.LOT is being read. OutputFile can report it only
// once its temporary file exists, since that file is what it tests the folder's case folding with.
std::string isFileReadButForCase(std::string_view fileName, std::string_view readName) {
    return "No se puede escribir el archivo " + quoted(fileName) +
           ": este disco no distingue las mayúsculas de las minúsculas, y con ese nombre está el archivo "
           "que se lee, " +
           quoted(readName) + ", que nunca se modifica. No se ha creado ni modificado ningún archivo.";
}

std::string targetNotRegular(std::string_view fileName, unsigned mode) {
    // These phrases follow "hay", while those in notRegularFile are clauses starting with a verb,
    // so the two sets cannot be exchanged.
    const char* what = "algo que no es un archivo normal";
    if (S_ISCHR(mode)) what = "un dispositivo de caracteres";
    if (S_ISBLK(mode)) what = "un dispositivo de bloques";
    if (S_ISFIFO(mode)) what = "una tubería (FIFO)";
#ifdef S_ISSOCK
    if (S_ISSOCK(mode)) what = "un socket";
#endif
    return "No se puede crear el archivo " + quoted(fileName) + ": con ese nombre hay " + what +
           ", no un archivo normal, y nunca se sustituye. No se ha escrito nada.";
}

std::string cannotEnterFolder(std::string_view folderName, int errorNumber) {
    return "No se puede abrir la carpeta " + quoted(folderName) + ": " + reasonFor(errorNumber) + ".";
}

// Reaching the end of a file sets no errno, so there is no cause to add.
std::string readPastEnd(std::string_view fileName) {
    return "El archivo " + quoted(fileName) + " termina antes de lo esperado: no queda nada que leer.";
}

std::string changedWhileRead(std::string_view fileName) {
    return "El archivo " + quoted(fileName) +
           " ha cambiado mientras se leía: otro programa lo ha modificado, sustituido o movido. No se ha "
           "escrito nada.";
}

// limit is the greatest length still accepted, since the text says "más de": 80 reads as more than
// 80 characters.
std::string fieldTooLong(std::string_view fileName, std::size_t limit) {
    return "El archivo " + quoted(fileName) + " contiene un dato de más de " + std::to_string(limit) +
           " caracteres seguidos: no es un archivo de combinaciones.";
}

// Channels are known by number, so this and the next two messages carry no file name.
std::string noFreeChannel() {
    return "No queda ningún canal de archivo libre.";
}

std::string channelInUse(int channel) {
    return "El canal de archivo " + std::to_string(channel) + " ya está abierto.";
}

std::string channelNotOpen(int channel) {
    return "El canal de archivo " + std::to_string(channel) + " no está abierto.";
}

}  // namespace vexaro::runtime::messages
