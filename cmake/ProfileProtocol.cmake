# The profile backend's five protocol files, generated into one library: bowfolk_profile_protocol.
# Its headers (profile.pb.h, profile.grpc.pb.h, pg/pg_profile.pb.h, ...) are slow to compile, so
# only the profile client's and the backend's own sources include them; the client's public
# header forward-declares what it names.
set(PROFILE_PROTO_DIR ${CMAKE_SOURCE_DIR}/services/consent_social_profile/profile/protocol)
set(PROFILE_PROTO_OUT ${CMAKE_BINARY_DIR}/generated/profile_protocol)
set(PROFILE_PROTO_FILES commons profile identity pg/pg_profile pg/pg_identity)
set(profile_proto_sources)
set(profile_proto_inputs)
foreach(name IN LISTS PROFILE_PROTO_FILES)
  list(APPEND profile_proto_inputs ${PROFILE_PROTO_DIR}/${name}.proto)
  list(APPEND profile_proto_sources ${PROFILE_PROTO_OUT}/${name}.pb.cc ${PROFILE_PROTO_OUT}/${name}.grpc.pb.cc)
endforeach()
file(MAKE_DIRECTORY ${PROFILE_PROTO_OUT}/pg)
add_custom_command(
  OUTPUT ${profile_proto_sources}
  COMMAND protobuf::protoc -I ${PROFILE_PROTO_DIR} --cpp_out=${PROFILE_PROTO_OUT}
          --grpc_out=${PROFILE_PROTO_OUT} --plugin=protoc-gen-grpc=$<TARGET_FILE:gRPC::grpc_cpp_plugin>
          ${profile_proto_inputs}
  DEPENDS ${profile_proto_inputs} protobuf::protoc gRPC::grpc_cpp_plugin
  COMMENT "Generating the profile protocol's messages and service stubs"
  VERBATIM)
# With shared layers it is shared too: the services layer and the tests that read the messages
# must share one copy of the generated descriptors, which register themselves once per process.
add_library(bowfolk_profile_protocol ${BOWFOLK_LAYER_LIBRARY_TYPE} ${profile_proto_sources})
target_include_directories(bowfolk_profile_protocol SYSTEM PUBLIC ${PROFILE_PROTO_OUT})
target_link_libraries(bowfolk_profile_protocol PUBLIC gRPC::grpc++ protobuf::libprotobuf)
# Built with the game's sanitizers, but the generated code's warnings are not ours to fix.
target_link_libraries(bowfolk_profile_protocol PRIVATE bowfolk_options)
target_compile_options(bowfolk_profile_protocol PRIVATE -w)
