# cmake -DPROTOC=... -DTRAITS=... -DSCHEMA=dir/x.proto -DWORK=dir -DEXPECT=text -P ExpectRejected.cmake
# Runs the trait generation as the build does and passes only when the generator refuses
# the schema with the expected message and writes no header.
get_filename_component(root ${SCHEMA} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROTOC} -I${root} --include_imports --include_source_info
                        --descriptor_set_out=${WORK}/schemas.desc ${SCHEMA}
                RESULT_VARIABLE protoc_result ERROR_VARIABLE protoc_error)
if(NOT protoc_result EQUAL 0)
  message(FATAL_ERROR "protoc failed on the fixture: ${protoc_error}")
endif()
execute_process(COMMAND ${TRAITS} ${WORK}/schemas.desc ${WORK}/CommandTraits.h
                RESULT_VARIABLE result ERROR_VARIABLE error)
if(result EQUAL 0)
  message(FATAL_ERROR "the generator accepted the schema")
endif()
string(FIND "${error}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the generator refused the schema, but said: ${error}")
endif()
if(EXISTS ${WORK}/CommandTraits.h)
  message(FATAL_ERROR "the generator wrote a header although it refused the schema")
endif()
