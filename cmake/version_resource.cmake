# A VERSIONINFO resource for a Windows target, from the project's one version (project()).
# The holder and the licence of LICENSE at the root.
set(MODACQ_COPYRIGHT "Copyright (C) 2026 the ${PROJECT_NAME} authors, MIT License")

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
