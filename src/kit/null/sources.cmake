# The null face: windows kept in memory, no window system, no screen
# (-DKELMORA_FACE=null). It runs the layer's tests headless, and is the face a
# port starts from. Its files are named from this folder, whatever its name.
set(KIT_FACE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources.cpp
)
set(KIT_FACE_LIBRARIES)
set(KIT_FACE_DEFINES KIT_FACE_HAS_CONTROL_MADE KIT_FACE_HAS_FORM_BORDER KIT_FACE_HAS_END_MODAL
  KIT_FACE_HAS_WINDOW_DESCRIPTION
  KELMORA_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources")
