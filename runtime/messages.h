// Spanish sentences for the failures of file operations. Every sentence names the file it is about.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexaro::runtime::messages {

// A file name between the angle quotes the messages put around it: «APUESTA.LOT». Control
// characters in it are shown escaped (see printableName), never sent raw to a terminal.
std::string quoted(std::string_view fileName);

// Stands for an error number: the name is one of Windows' devices (CON, NUL, COM1...).
inline constexpr int kIsDevice = -1000;
// Not an errno value, which has none for it: the Windows calls give it for a file marked read-only,
// whose reason is "es de solo lectura" rather than a missing permission.
inline constexpr int kReadOnlyFile = 0x7E0001;

// The cause behind a system error number, as the end of a Spanish sentence ("no existe").
std::string reasonFor(int errorNumber);

std::string cannotOpen(std::string_view fileName, int errorNumber);
std::string isFolder(std::string_view fileName);
// What is open is not a regular file (a FIFO, a device, a socket); mode is its st_mode.
std::string notRegularFile(std::string_view fileName, unsigned mode);
std::string cannotRead(std::string_view fileName, int errorNumber);
std::string cannotCreate(std::string_view fileName, int errorNumber);
std::string cannotWrite(std::string_view fileName, int errorNumber);
// Writing failed and the temporary file could not be removed either (removeError): its name.
std::string cannotWriteLeavingTemporary(std::string_view fileName, int errorNumber,
                                        std::string_view temporaryName, int removeError);
// Someone else removed or replaced the temporary file while the target was being written.
std::string temporaryRemovedByOthers(std::string_view fileName, std::string_view temporaryName);
// An output is never put in place of a file being read: the target is that file (through a link,
// another hard link or another spelling), or its name differs from the file read only in letter
// case on a disk that does not tell them apart.
std::string isFileRead(std::string_view fileName, std::string_view readName);
std::string isFileReadButForCase(std::string_view fileName, std::string_view readName);
// The target's name holds something no output replaces: a device, a FIFO, a socket; its st_mode.
std::string targetNotRegular(std::string_view fileName, unsigned mode);
std::string readPastEnd(std::string_view fileName);
// The file was changed, replaced or moved by someone else while it was read.
std::string changedWhileRead(std::string_view fileName);
// The window was asked to start in a folder it cannot enter.
std::string cannotEnterFolder(std::string_view folderName, int errorNumber);
std::string fieldTooLong(std::string_view fileName, std::size_t limit);
std::string noFreeChannel();
std::string channelInUse(int channel);
std::string channelNotOpen(int channel);

}  // namespace vexaro::runtime::messages
