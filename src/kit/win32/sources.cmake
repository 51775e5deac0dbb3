# The layer's face on the plain Windows API (cross-built with mingw-w64).
if(NOT WIN32)
  message(FATAL_ERROR "The win32 face is built for Windows: cmake --preset windows")
endif()
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
# Two builds of one commit give the same bytes: no build folder in the code.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
set(KIT_FACE_SOURCES
  src/kit/win32/controls.cpp
  src/kit/win32/graphics.cpp
  src/kit/win32/stdctrls.cpp
  src/kit/win32/line_box.cpp
  src/kit/win32/accessible.cpp
  src/kit/win32/extctrls.cpp
  src/kit/win32/resources.cpp
  src/kit/win32/menus.cpp
  src/kit/win32/forms.cpp
  src/kit/win32/application.cpp
)
set(KIT_FACE_DEFINES KIT_FACE_HAS_START_APPLICATION KIT_FACE_HAS_SYSTEM_COLOURS KIT_FACE_HAS_SUBMENUS KIT_FACE_HAS_CONTROL_MADE
  KIT_FACE_HAS_DEFAULT_BUTTON_LOOK KIT_FACE_HAS_FORM_BORDER KIT_FACE_HAS_FORM_FONT KIT_FACE_HAS_FORM_ICON
  KIT_FACE_HAS_END_MODAL KIT_FACE_HAS_WAKE_MODAL_LOOP)
set(KIT_FACE_LIBRARIES user32 gdi32 comctl32 oleacc ole32 oleaut32 uuid)
