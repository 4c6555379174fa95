# The core must stay free of the window system and of image libraries: the web build compiles the
# same library for the browser, where neither exists. Checked once every target is declared.
function(talvex_check_core_links)
  get_target_property(links talvex_core LINK_LIBRARIES)
  get_target_property(interface_links talvex_core INTERFACE_LINK_LIBRARIES)
  foreach(link IN LISTS links interface_links)
    if(link MATCHES "(PNG|png|SDL|sdl|ZLIB|libz)")
      message(FATAL_ERROR "talvex_core links ${link}; the core may link neither SDL nor libpng "
                          "(PNG output belongs to the simulator, talvex_sim_lib)")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL talvex_check_core_links)
