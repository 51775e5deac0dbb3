# The web program: the game units on the layer's web face, and the site that
# serves it (build-web/site/: the page, the program, its fonts and its icon).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "The web face is built by emscripten: cmake --preset web")
endif()
# The conversion's errors reach the error box through the dispatcher, as on the
# other faces: C++ exceptions are on.
add_compile_options(-fexceptions)
target_compile_options(kit PRIVATE -fexceptions)
target_compile_options(game PRIVATE -fexceptions)

set(KELMORA_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(kelmora-saper src/Project1.cpp)
target_compile_options(kelmora-saper PRIVATE -fexceptions)
target_link_libraries(kelmora-saper PRIVATE game)
set_target_properties(kelmora-saper PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KELMORA_SITE})
# A modal window's loop waits for the page's next event: Asyncify lets that wait
# return to the browser and come back to the loop, so ShowModal keeps its meaning.
target_link_options(kelmora-saper PRIVATE
  -fexceptions -sASYNCIFY -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  --pre-js ${CMAKE_SOURCE_DIR}/src/kit/web/page.js
  --embed-file ${CMAKE_SOURCE_DIR}/resources/flag.xpm@/resources/flag.xpm)
set_property(TARGET kelmora-saper APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/kit/web/page.js
                                                               ${CMAKE_SOURCE_DIR}/resources/flag.xpm)

# The page and what it loads, beside the program.
set(site_files)
foreach(file index.html style.css start.js)
  configure_file(web/${file} ${KELMORA_SITE}/${file} COPYONLY)
endforeach()
configure_file(resources/kelmora-saper.png ${KELMORA_SITE}/kelmora-saper.png COPYONLY)
foreach(font LiberationSans-Regular LiberationSans-Bold LiberationMono-Regular)
  set(ttf /usr/share/fonts/truetype/liberation2/${font}.ttf)
  if(NOT EXISTS ${ttf})
    message(FATAL_ERROR "The site needs ${ttf}: apt-get install fonts-liberation2")
  endif()
  configure_file(${ttf} ${KELMORA_SITE}/fonts/${font}.ttf COPYONLY)
endforeach()
