# The layer's face on the web browser: the page's own elements and a canvas,
# compiled to WebAssembly by emscripten (cmake --preset web).
set(KIT_FACE_SOURCES
  src/kit/web/page.cpp
  src/kit/web/controls.cpp
  src/kit/web/graphics.cpp
  src/kit/web/menus.cpp
  src/kit/web/forms.cpp
  src/kit/web/application.cpp
  src/kit/web/event_pump.cpp
  src/kit/web/resources.cpp
)
set(KIT_FACE_LIBRARIES)
set(KIT_FACE_DEFINES KIT_FACE_HAS_CONTROL_MADE KIT_FACE_HAS_END_MODAL KIT_FACE_HAS_WINDOW_DESCRIPTION)
