# One case of the link rules' tests: configures the cases' project with CASE and checks the outcome.
# EXPECT empty: the configuration succeeds. Otherwise it fails and its messages, with CMake's line
# wrapping undone, hold EXPECT.
execute_process(
  COMMAND ${CMAKE_COMMAND} --fresh -G ${GENERATOR} -S ${SOURCE} -B ${BINARY} -DCASE=${CASE} -DLINK_RULES=${LINK_RULES}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REGEX REPLACE "[ \t\r\n]+" " " text "${output} ${errors}")
if(EXPECT STREQUAL "")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "case ${CASE}: the configuration failed:\n${errors}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "case ${CASE}: the configuration passed; expected \"${EXPECT}\"")
else()
  string(FIND "${text}" "${EXPECT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "case ${CASE}: expected \"${EXPECT}\" in:\n${text}")
  endif()
endif()
