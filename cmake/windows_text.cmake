# Writes a text file as every Notepad reads it: UTF-8 with a byte-order mark (Notepad of Windows 7
# and 8.1 takes a file without one for the ANSI code page) and CR LF at the end of every line.
# @PROJECT_VERSION@ is replaced by VERSION.
#   cmake -DINPUT=LEEME.txt -DOUTPUT=package/LEEME.txt -DVERSION=1.00 -P windows_text.cmake
file(READ "${INPUT}" text)
string(ASCII 239 187 191 bom)
string(FIND "${text}" "${bom}" bom_at)
if(bom_at EQUAL 0)
  string(LENGTH "${bom}" bom_length)
  string(SUBSTRING "${text}" ${bom_length} -1 text)
endif()
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" text "${text}")
# Whatever the source's line ends, CR LF: CR LF and lone LF alike become one CR LF.
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(NOT text MATCHES "\r\n$")
  string(APPEND text "\r\n")
endif()
file(WRITE "${OUTPUT}" "${bom}${text}")
