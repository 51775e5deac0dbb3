# Publishes the site: copies the page's files from PAGE (plain names, as the
# build writes them) to SITE under names that carry their content's hash, so
# that a name always means the same bytes and a page can load only files of
# its own build. Only index.html and the service worker keep their names; the
# service worker is written from SW with the build's name and every file's hash.
#   cmake -DPAGE=<folder> -DSITE=<folder> -DSW=<sw.js template> -P publish-site.cmake
foreach(var PAGE SITE SW)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "publish-site.cmake needs -D${var}=...")
  endif()
endforeach()

# In the order they can be named: a file is renamed after the files it names.
set(binaries kelmora-saper.wasm kelmora-saper.png icon-192.png icon-512.png
             fonts/LiberationSans-Regular.woff2 fonts/LiberationSans-Bold.woff2 fonts/LiberationMono-Regular.woff2)
set(texts kelmora-saper.js fonts.js style.css manifest.webmanifest start.js index.html)

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/fonts)
set(renamed)      # the plain names already published
set(hashes)       # "name": "sha-256" pairs for the service worker

# Records the published name of `plain`, whose bytes hash to `hash`: the stem,
# the hash's first 16 digits and the extension (index.html keeps its name).
macro(name_after_hash plain hash)
  if("${plain}" STREQUAL "index.html")
    set(name_of_${plain} ${plain})
  else()
    string(REGEX MATCH "^(.*)\\.([^./]+)$" parts ${plain})
    string(SUBSTRING ${hash} 0 16 short)
    set(name_of_${plain} ${CMAKE_MATCH_1}.${short}.${CMAKE_MATCH_2})
  endif()
  list(APPEND renamed ${plain})
  list(APPEND hashes "\"${name_of_${plain}}\": \"${hash}\"")
endmacro()

foreach(plain ${binaries})
  file(SHA256 ${PAGE}/${plain} hash)
  name_after_hash(${plain} ${hash})
  file(COPY_FILE ${PAGE}/${plain} ${SITE}/${name_of_${plain}})
endforeach()

foreach(plain ${texts})
  file(READ ${PAGE}/${plain} body)
  # Every reference is a quoted name.
  foreach(other ${renamed})
    string(FIND "${body}" "\"${other}\"" at)
    if(at GREATER -1)
      string(REPLACE "\"${other}\"" "\"${name_of_${other}}\"" body "${body}")
      set(named_${other} TRUE)
    endif()
  endforeach()
  string(SHA256 hash "${body}")
  name_after_hash(${plain} ${hash})
  file(WRITE ${SITE}/${name_of_${plain}} "${body}")
  if(plain STREQUAL "index.html")
    set(page_body "${body}")
  endif()
endforeach()
# A file named nowhere would be loaded by its old name, which the site no
# longer has: the build stops instead.
foreach(plain ${renamed})
  if(NOT plain STREQUAL "index.html" AND NOT named_${plain})
    message(FATAL_ERROR "No published file names ${plain} in quotes")
  endif()
endforeach()

# The build's name comes from its bytes: the page names every other file by
# its hash, and the worker's own code is part of the build too.
file(READ ${SW} worker)
string(SHA256 build "${page_body}${worker}")
string(SUBSTRING ${build} 0 16 KELMORA_SITE_BUILD)
string(JOIN ",\n  " KELMORA_SITE_FILES ${hashes})
configure_file(${SW} ${SITE}/sw.js @ONLY)
