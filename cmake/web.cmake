# The web program: the game units on the layer's web face, and the site that
# serves it: build-web/page/ holds the page, the program, its fonts and its
# icons under their plain names (the test and benchmark pages load them there),
# build-web/site/ the same files published under their content's hashes.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "The web face is built by emscripten: cmake --preset web")
endif()
# The conversion's errors reach the error box through the dispatcher, as on the
# other faces: C++ exceptions are on. They are thrown and caught by the page's
# script, and a call that an exception may leave goes through a wrapper of the
# script's, so that the caller can catch it or run its destructors: that was a
# fifth of the program's code, and of main's work at a first visit. Only the
# functions named here keep them: the dispatcher, which catches, and a handler
# that holds a text on the heap while it converts. An exception passes through
# every other function without running its destructors, so a handler that holds
# such a text across a conversion is named here too (the test of a refused
# conversion, tests/exceptions_web_test.cpp, tells when one is missing).
add_compile_options(-fexceptions)
set(KELMORA_CATCHING
    _Z8DispatchRKNSt3__28functionIFvvEEE  # Dispatch(const std::function<void()>&)
    _ZN6TForm17N3ClickEP7TObject)         # TForm1::N3Click(TObject*)
string(JOIN "," catching ${KELMORA_CATCHING})
set(KELMORA_EXCEPTIONS "-sEXCEPTION_CATCHING_ALLOWED=[${catching}]")
target_compile_options(kit PRIVATE -fexceptions ${KELMORA_EXCEPTIONS})
target_compile_options(game PRIVATE -fexceptions ${KELMORA_EXCEPTIONS})
# The layer is linked as one unit, so that the canvas's calls into the face
# inline. The game units are not: their handlers may wait for the page, and
# painting inlined into them would carry Asyncify's instrumentation.
target_compile_options(kit PRIVATE -flto)

# What never waits for the page is left as it is by Asyncify, and runs at the
# speed of plain WebAssembly: the painting, and the allocation, strings and
# formatting everything uses (Asyncify would otherwise count on the allocator's
# new-handler and stdio's writers to wait, as indirect calls might, and on every
# call that an exception may leave). So is what builds and shows the windows:
# the controls and menus, the windows' setters, the three windows' constructors
# and TForm::Show. Their instrumentation was about a sixth of the program's code,
# all of it compiled by the browser at a first visit's start. The page is waited
# for only below Dispatch (every handler), ShowModal, RunEvent and the loops of
# the application and its error box: a function listed here must never have one
# of them below it.
set(KELMORA_NEVER_WAITS "TForm1::DrawBoard()" "TCanvas::*" "DecimalText*" "operator new*" "std::__2::basic_string*"
    "TComponent::*" "TControl::*" "TWinControl::*" "TLabel::*" "TEdit::*" "TImage::*"
    "TImageList::*" "TMainMenu::*" "TTimer::*" "face::*Timer*" "face::*Menu*" "face::AppendTo*" "face::*Control*" "face::MoveToParent*"
    "face::*Focus*" "face::AreaSize*" "face::*Label*" "face::*Edit*" "face::NewButton*" "face::ShowButtonCaption*"
    "face::*SpeedButton*" "face::NewPanel*" "face::NewBevel*" "face::NewImage*" "face::ShowPicture*" "TSpeedButton::*" "TButton::TButton*" "TButton::SetDefault*"
    "TButton::~TButton*" "TMenuItem::TMenuItem*" "TMenuItem::Add*" "TMenuItem::Set*"
    "TMenuItem::~TMenuItem*" "TForm::TForm*" "TForm::SetCaption*" "TForm::SetClientWidth*" "TForm::SetClientHeight*"
    "TForm::SetColor*" "TForm::SetFont*" "TForm::Show()" "TForm::~TForm*" "TAboutBox::TAboutBox*"
    "TOKRightDlg::TOKRightDlg*" "TForm1::TForm1*" "TForm1::BuildMenu*" "CssFont*" "CssColour*" "FontFor*"
    "SizeWaiting*"
    "(anonymous namespace)::LabelImpl::*" "Trunc*" "Utf8*" "__dynamic_cast" "__cxxabiv1::*" "std::__2::__throw*")
string(JOIN "\n" never_waits ${KELMORA_NEVER_WAITS})
file(WRITE ${CMAKE_BINARY_DIR}/never-waits.txt "${never_waits}\n")
set(KELMORA_ASYNCIFY -sASYNCIFY -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/never-waits.txt)
# The tests and the benchmark print with the C library's formatting, which the
# game does not have.
file(WRITE ${CMAKE_BINARY_DIR}/never-waits-printing.txt "${never_waits}\n*printf*\n")
set(KELMORA_ASYNCIFY_PRINTING -sASYNCIFY -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/never-waits-printing.txt)

# The program's resources, compiled into it as bytes (resources.cpp): the page
# needs no file system for them.
set(web_resources flag.xpm)
set(resource_table "// Written by the build from resources/.\n")
foreach(resource ${web_resources})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/${resource})
  file(READ ${CMAKE_SOURCE_DIR}/resources/${resource} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  string(LENGTH "${hex}" digits)
  math(EXPR length "${digits} / 2")
  string(APPEND resource_table "{\"${resource}\", {\"${escaped}\", ${length}}},\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/web_resources.inc "${resource_table}")
target_include_directories(kit PRIVATE ${CMAKE_BINARY_DIR})

# The words the program and the page share (src/kit/web/page_words.h), written
# into a script that runs before the page's own, as constants of the same names.
set(page_words_header ${CMAKE_SOURCE_DIR}/src/kit/web/page_words.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_words_header})
file(STRINGS ${page_words_header} page_word_lines REGEX "^inline constexpr int k[A-Za-z]+ = [0-9]+;")
set(page_words "// Written by the build from src/kit/web/page_words.h.\n")
foreach(line ${page_word_lines})
  string(REGEX REPLACE "^inline constexpr int (k[A-Za-z]+) = ([0-9]+);.*" "const \\1 = \\2;" word "${line}")
  string(APPEND page_words "${word}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/page_words.js "${page_words}")

# The page's side of the face, in parts named after what they serve
# (src/kit/web/page/), joined in this order into one script: the elements first,
# the deferred building last, as it wraps the calls the others define.
set(page_parts startup elements windows input menus canvas timers error_box later)
set(page_script "")
foreach(part ${page_parts})
  set(part_file ${CMAKE_SOURCE_DIR}/src/kit/web/page/${part}.js)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${part_file})
  file(READ ${part_file} part_text)
  string(APPEND page_script "${part_text}")
endforeach()
# Written only when it changed, so that a new configure relinks nothing.
file(WRITE ${CMAKE_BINARY_DIR}/page.js.new "${page_script}")
configure_file(${CMAKE_BINARY_DIR}/page.js.new ${CMAKE_BINARY_DIR}/page.js COPYONLY)

# What every program on the page is built with (the game, its tests and its
# benchmark): exceptions, a growing heap with the compact allocator (the
# program allocates little once it runs, and less code starts sooner), and the
# face's page code, linked to a .js file in `folder` that a page of our own loads.
function(kelmora_web_program target folder)
  target_compile_options(${target} PRIVATE -fexceptions)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${folder})
  target_link_options(${target} PRIVATE -fexceptions ${KELMORA_EXCEPTIONS}
    -flto -sALLOW_MEMORY_GROWTH -sMALLOC=emmalloc -sENVIRONMENT=web -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    "SHELL:--pre-js ${CMAKE_BINARY_DIR}/page_words.js" "SHELL:--pre-js ${CMAKE_BINARY_DIR}/page.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/page_words.js
                                                            ${CMAKE_BINARY_DIR}/page.js)
endfunction()

set(KELMORA_SITE ${CMAKE_BINARY_DIR}/page)
add_executable(kelmora-saper src/Project1.cpp)
target_link_libraries(kelmora-saper PRIVATE game)
kelmora_web_program(kelmora-saper ${KELMORA_SITE})
# A modal window's loop waits for the page's next event: Asyncify lets that wait
# return to the browser and come back to the loop, so ShowModal keeps its meaning.
target_link_options(kelmora-saper PRIVATE ${KELMORA_ASYNCIFY})

# The page and what it loads, beside the program.
foreach(file index.html style.css address.js fonts.js start.js manifest.webmanifest)
  configure_file(web/${file} ${KELMORA_SITE}/${file} COPYONLY)
endforeach()
# The app's icons, drawn from the program's picture.
find_program(KELMORA_RSVG rsvg-convert REQUIRED)
set(icon_outputs)
foreach(size 192 512)
  add_custom_command(OUTPUT ${KELMORA_SITE}/icon-${size}.png
    COMMAND ${KELMORA_RSVG} -w ${size} -h ${size} ${CMAKE_SOURCE_DIR}/resources/kelmora-saper.svg -o ${KELMORA_SITE}/icon-${size}.png
    DEPENDS resources/kelmora-saper.svg VERBATIM)
  list(APPEND icon_outputs ${KELMORA_SITE}/icon-${size}.png)
endforeach()
add_custom_target(site-icons ALL DEPENDS ${icon_outputs})
configure_file(resources/kelmora-saper.png ${KELMORA_SITE}/kelmora-saper.png COPYONLY)
# The Liberation faces, cut to the characters the game shows (Latin and
# Cyrillic, the ellipsis of a long message, the menus' marks), as WOFF2.
find_program(KELMORA_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(font_outputs)
foreach(font LiberationSans-Regular LiberationSans-Bold LiberationMono-Regular)
  set(ttf /usr/share/fonts/truetype/liberation2/${font}.ttf)
  if(NOT EXISTS ${ttf})
    message(FATAL_ERROR "The site needs ${ttf}: apt-get install fonts-liberation2")
  endif()
  set(woff2 ${KELMORA_SITE}/fonts/${font}.woff2)
  add_custom_command(OUTPUT ${woff2}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KELMORA_SITE}/fonts
    COMMAND ${KELMORA_DEBIAN_PYTHON} -m fontTools.subset ${ttf}
            --unicodes=U+0020-007E,U+00A0-00FF,U+0401,U+0410-044F,U+0451,U+2022,U+2026,U+221A
            --layout-features=* --flavor=woff2 --output-file=${woff2}
    DEPENDS ${ttf} VERBATIM)
  list(APPEND font_outputs ${woff2})
endforeach()
add_custom_target(site-fonts ALL DEPENDS ${font_outputs})

# The published site, whose files are named after their bytes (publish-site.cmake).
set(site_inputs)
foreach(file index.html style.css address.js fonts.js start.js manifest.webmanifest kelmora-saper.png)
  list(APPEND site_inputs ${KELMORA_SITE}/${file})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/sw.js
  COMMAND ${CMAKE_COMMAND} -DPAGE=${KELMORA_SITE} -DSITE=${CMAKE_BINARY_DIR}/site -DSW=${CMAKE_SOURCE_DIR}/web/sw.js
          -P ${CMAKE_SOURCE_DIR}/cmake/publish-site.cmake
  DEPENDS kelmora-saper ${site_inputs} ${icon_outputs} ${font_outputs} web/sw.js cmake/publish-site.cmake VERBATIM)
add_custom_target(site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/sw.js)

# The board's painting in the browser (bench/web_board.mjs builds and runs it):
# once with Asyncify, as the program is, and once without, to tell its cost.
foreach(variant web_board web_board_plain)
  add_executable(${variant} EXCLUDE_FROM_ALL bench/web_board.cpp)
  target_link_libraries(${variant} PRIVATE game)
  kelmora_web_program(${variant} ${CMAKE_BINARY_DIR}/bench)
endforeach()
target_compile_definitions(web_board PRIVATE KELMORA_BENCH_FRAMES=1)
target_link_options(web_board PRIVATE ${KELMORA_ASYNCIFY_PRINTING})
configure_file(bench/web_board.html ${CMAKE_BINARY_DIR}/bench/web_board.html COPYONLY)
# The start-up benchmark's floor page (bench/web_startup.mjs).
foreach(file web_floor.html web_floor.js)
  configure_file(bench/${file} ${CMAKE_BINARY_DIR}/bench/${file} COPYONLY)
endforeach()
