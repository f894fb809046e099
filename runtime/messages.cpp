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

std::string reasonFor(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "no existe";
        case EACCES:
        case EPERM:
            return "no tiene permiso para ello";
        case EISDIR:
            return "es una carpeta, no un archivo";
        case ENOTDIR:
            return "una parte de la ruta no es una carpeta";
        case ENOSPC:
            return "no queda espacio en el disco";
        case EDQUOT:
            return "se ha agotado la cuota de disco";
        case EROFS:
            return "el disco es de solo lectura";
        case EFBIG:
            return "el archivo supera el tamaño máximo permitido";
        case ENAMETOOLONG:
            return "el nombre es demasiado largo";
        case EIO:
            return "error de lectura o escritura en el disco";
        case EMFILE:
        case ENFILE:
            return "hay demasiados archivos abiertos";
        case ELOOP:
            return "hay demasiados enlaces simbólicos en la ruta";
        case EBUSY:
        case ETXTBSY:
            return "el archivo está en uso";
        default:
            return "error del sistema " + std::to_string(errorNumber);
    }
}

std::string cannotOpen(std::string_view fileName, int errorNumber) {
    return "No se puede abrir el archivo " + quoted(fileName) + ": " + reasonFor(errorNumber) + ".";
}

std::string isFolder(std::string_view fileName) {
    return "No se puede abrir el archivo " + quoted(fileName) + ": es una carpeta, no un archivo.";
}

std::string notRegularFile(std::string_view fileName, unsigned mode) {
    // Such files never end (a device) or can be read only once (a FIFO), and a conversion reads
    // its file twice.
    const char* what = "no es un archivo normal";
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

std::string cannotCreate(std::string_view fileName, int errorNumber) {
    return "No se puede crear el archivo " + quoted(fileName) + ": " + reasonFor(errorNumber) +
           ". No se ha escrito nada.";
}

std::string cannotWrite(std::string_view fileName, int errorNumber) {
    return "No se puede escribir el archivo " + quoted(fileName) + ": " + reasonFor(errorNumber) +
           ". No se ha creado ni modificado ningún archivo.";
}

std::string readPastEnd(std::string_view fileName) {
    return "El archivo " + quoted(fileName) + " termina antes de lo esperado: no queda nada que leer.";
}

std::string fieldTooLong(std::string_view fileName, std::size_t limit) {
    return "El archivo " + quoted(fileName) + " contiene un dato de más de " + std::to_string(limit) +
           " caracteres seguidos: no es un archivo de combinaciones.";
}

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
