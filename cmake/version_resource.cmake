# A VERSIONINFO resource for a Windows target, from the project's one version (project()).
# The holder and the licence of LICENSE at the root.
set(MODACQ_COPYRIGHT "Copyright (C) 2026 the ${PROJECT_NAME} authors, MIT License")
# The publisher that inventory tools and Task Manager show (CompanyName), and the installer's.
set(MODACQ_PUBLISHER "${PROJECT_NAME}")

# The commit the build is made from, named in each file's Comments and in the symbols archive, so
# that two packages of one version can be told apart. CMake runs again when HEAD moves. Only
# scripts/release.sh makes sure that the tree holds nothing but that commit.
set(MODACQ_COMMIT "unknown")
find_package(Git QUIET)
if(Git_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --verify HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE head_commit
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE head_log
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(head_commit MATCHES "^[0-9a-f]+$")
    set(MODACQ_COMMIT ${head_commit})
  endif()
  if(head_log AND EXISTS ${head_log})
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
  endif()
endif()

# modacq_version_resource(TARGET DESCRIPTION FILE_NAME): FILE_NAME is the file the target
# makes (the resource's OriginalFilename; InternalName is it without its extension).
function(modacq_version_resource target resource_description resource_file_name)
  get_filename_component(resource_internal_name ${resource_file_name} NAME_WE)
  if(resource_file_name MATCHES "\\.dll$")
    set(resource_file_type VFT_DLL)
  else()
    set(resource_file_type VFT_APP)
  endif()
  set(rc_file ${CMAKE_BINARY_DIR}/version_info/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version_info.rc.in ${rc_file} @ONLY)
  target_sources(${target} PRIVATE ${rc_file})
  # The PE header's image version too, which tools read without the resource. CMake passes its
  # own (0.0, or a VERSION property, which would also rename an executable) after the link
  # options, so this goes with the libraries, which come after it: the last one counts.
  target_link_libraries(${target} PRIVATE
    -Wl,--major-image-version,${PROJECT_VERSION_MAJOR},--minor-image-version,${PROJECT_VERSION_MINOR})
endfunction()
