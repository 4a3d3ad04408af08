# cmake -DLOGSRV=<logsrv.json> -DOUT=<PivotraCoreConfig.json> -P PivotraCoreConfig.cmake
# Writes the SDK's packed configuration from the log server's own settings, so the
# client presents the application the devserver knows and the secret has one home.
# Only "appId" and "appSecret" are kept, with their JSON text as it is (escapes and all).
file(READ ${LOGSRV} settings)
foreach(member appId appSecret)
  string(JSON type ERROR_VARIABLE missing TYPE "${settings}" ${member})
  if(missing OR NOT type STREQUAL "STRING")
    message(FATAL_ERROR "${LOGSRV}: \"${member}\" must be a text")
  endif()
endforeach()
set(config "${settings}")
string(JSON count LENGTH "${settings}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON member MEMBER "${settings}" ${i})
  if(NOT member STREQUAL "appId" AND NOT member STREQUAL "appSecret")
    string(JSON config REMOVE "${config}" ${member})
  endif()
endforeach()
file(WRITE ${OUT}.tmp "${config}\n")
file(CHMOD ${OUT}.tmp PERMISSIONS OWNER_READ OWNER_WRITE)
file(RENAME ${OUT}.tmp ${OUT})
