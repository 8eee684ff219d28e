# Runs an example script headless and checks the exit status, that it logged no missing picture,
# frame or sound, and optionally that the run failed
# with a message matching EXPECT_ERROR. With BREAK set to "OLD=>NEW", the script is run with the
# first OLD replaced by NEW (one wrong expectation), copied to WORK.
#   cmake -DAPP=... -DSCRIPT=... -DWORK=... [-DARGS=...] [-DSTATUS=1] [-DBREAK=...]
#         [-DEXPECT_ERROR=regex] -P RunExample.cmake
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(script ${SCRIPT})
if(DEFINED BREAK)
  string(REPLACE "=>" ";" parts "${BREAK}")
  list(GET parts 0 old)
  list(GET parts 1 new)
  file(READ ${SCRIPT} text)
  string(FIND "${text}" "${old}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${old}' is not in ${SCRIPT}")
  endif()
  string(REPLACE "${old}" "${new}" text "${text}")
  set(script ${WORK}/broken.txt)
  file(WRITE ${script} "${text}")
endif()
separate_arguments(extra UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${APP} --headless --writable ${WORK}/data ${extra} --script ${script}
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT result EQUAL STATUS)
  message(FATAL_ERROR "exit status ${result}, wanted ${STATUS}:\n${errors}")
endif()
# Every picture, frame and sound a screen asks for is in the generated set.
if(errors MATCHES "missing (picture|frame|sound)[^\n]*")
  message(FATAL_ERROR "the run asked for a resource the set lacks: ${CMAKE_MATCH_0}\n${errors}")
endif()
if(DEFINED EXPECT_ERROR AND NOT errors MATCHES "${EXPECT_ERROR}")
  message(FATAL_ERROR "no line matching '${EXPECT_ERROR}' in:\n${errors}")
endif()
