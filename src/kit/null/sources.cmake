# The null face: windows kept in memory, no window system, no screen
# (-DKELMORA_FACE=null). It runs the layer's tests headless, and is the face a
# port starts from.
set(KIT_FACE_SOURCES
  src/kit/null/controls.cpp
  src/kit/null/forms.cpp
  src/kit/null/graphics.cpp
  src/kit/null/menus.cpp
  src/kit/null/application.cpp
  src/kit/null/timers.cpp
  src/kit/null/resources.cpp
)
set(KIT_FACE_LIBRARIES)
set(KIT_FACE_DEFINES KIT_FACE_HAS_CONTROL_MADE KIT_FACE_HAS_FORM_BORDER KIT_FACE_HAS_END_MODAL
  KELMORA_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources")
