# Publishes the site: copies the page's files from PAGE (plain names, as the
# build writes them) to SITE under names that carry their content's hash, so
# that a name always means the same bytes and a page can load only files of
# its own build. Only index.html and the service worker keep their names; the
# page's style and scripts go into the page itself; the service worker is
# written from SW with the build's name and every published file's hash.
#   cmake -DPAGE=<folder> -DSITE=<folder> -DSW=<sw.js template> -P publish-site.cmake
foreach(var PAGE SITE SW)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "publish-site.cmake needs -D${var}=...")
  endif()
endforeach()

# In the order they can be named: a file is renamed after the files it names.
set(binaries kelmora-saper.wasm kelmora-saper.png icon-192.png icon-512.png
             fonts/LiberationSans-Regular.woff2 fonts/LiberationSans-Bold.woff2 fonts/LiberationMono-Regular.woff2)
set(texts kelmora-saper.js address.js fonts.js style.css manifest.webmanifest start.js index.html)
# What the page carries in itself instead of loading it: every file it waits
# for before the program starts, but the code and the fonts, would cost the
# start a request. The policy lets in exactly these texts, by their hashes.
set(inlined address.js start.js fonts.js style.css kelmora-saper.js)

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

# The base64 form of a hexadecimal digest, as a content policy names a hash.
function(hex_to_base64 hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH ${hex} digits)
  set(text "")
  # Three bytes (six digits) make four characters; the last group, shorter,
  # is padded with "=".
  foreach(at RANGE 0 ${digits} 6)
    if(at EQUAL digits)
      break()
    endif()
    string(SUBSTRING ${hex} ${at} 6 group)
    string(LENGTH ${group} length)
    math(EXPR missing "6 - ${length}")
    string(REPEAT "0" ${missing} zeros)
    math(EXPR value "0x${group}${zeros}")
    math(EXPR used "(${length} * 4 + 5) / 6")
    foreach(k 0 1 2 3)
      if(k LESS used)
        math(EXPR index "(${value} >> (18 - 6 * ${k})) & 63")
        string(SUBSTRING ${alphabet} ${index} 1 character)
        string(APPEND text ${character})
      else()
        string(APPEND text "=")
      endif()
    endforeach()
  endforeach()
  set(${out} ${text} PARENT_SCOPE)
endfunction()

# Replaces `text` in the page's body, which must hold it. (A function, not a
# macro: a macro's arguments are read again as the script's own words.)
function(replace_in_page text by)
  string(FIND "${body}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "index.html has no ${text}")
  endif()
  string(REPLACE "${text}" "${by}" body "${body}")
  set(body "${body}" PARENT_SCOPE)
endfunction()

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
  list(FIND inlined ${plain} inline_at)
  if(inline_at GREATER -1)
    # The page's own text ends at the first "</" of its tag's name.
    if(body MATCHES "</(script|style)")
      message(FATAL_ERROR "${plain} holds \"</${CMAKE_MATCH_1}\" and cannot be carried in the page")
    endif()
    set(inline_${plain} "${body}")
    continue()
  endif()
  if(plain STREQUAL "index.html")
    set(script_hashes "")
    set(style_hashes "")
    foreach(text ${inlined})
      string(SHA256 hex "${inline_${text}}")
      hex_to_base64(${hex} hash)
      if(text MATCHES "\\.css$")
        set(kind style)
        set(tag "<link rel=\"stylesheet\" href=\"${text}\">")
      else()
        set(kind script)
        set(tag "<script src=\"${text}\"></script>")
      endif()
      string(APPEND ${kind}_hashes " 'sha256-${hash}'")
      replace_in_page("${tag}" "<${kind}>${inline_${text}}</${kind}>")
    endforeach()
    foreach(kind script style)
      replace_in_page("${kind}-src 'self'" "${kind}-src 'self'${${kind}_hashes}")
    endforeach()
  endif()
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
