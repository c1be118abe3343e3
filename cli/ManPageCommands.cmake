# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the help2man include file that adds each subcommand's --help to the
# manual page. cmake -DPROGRAM=<kelvane-calc> -DOUTPUT=<file> -P ManPageCommands.cmake
set(text "[SUBCOMMANDS]\n")
foreach(command bbc brc cia cpg pqr "tbo between" "tbo add")
  separate_arguments(words UNIX_COMMAND "${command}")
  execute_process(COMMAND ${PROGRAM} ${words} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${PROGRAM} ${command} --help failed")
  endif()
  # Verbatim in the page: escape what roff would read as requests or escapes.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND text ".SS \"kelvane-calc ${command}\"\n.nf\n${help}.fi\n")
endforeach()
string(APPEND text "[SEE ALSO]\n.BR kelvane (1)\n")
file(WRITE ${OUTPUT} "${text}")
