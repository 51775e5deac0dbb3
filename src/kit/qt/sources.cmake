# The layer's face on Qt 6 Widgets (Linux: X11 and Wayland).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
set(KIT_FACE_SOURCES
  src/kit/qt/display.cpp
  src/kit/qt/graphics.cpp
  src/kit/qt/controls.cpp
  src/kit/qt/forms.cpp
  src/kit/qt/application.cpp
  src/kit/qt/stdctrls.cpp
  src/kit/qt/line_box.cpp
  src/kit/qt/accessible.cpp
  src/kit/qt/extctrls.cpp
  src/kit/qt/resources.cpp
  src/kit/qt/menus.cpp
  src/kit/qt/placement.cpp
)
set(KIT_FACE_LIBRARIES Qt6::Widgets PkgConfig::XCB)
set(KIT_FACE_DEFINES KIT_FACE_HAS_START_APPLICATION KIT_FACE_HAS_SYSTEM_COLOURS KIT_FACE_HAS_APPLICATION_ICON KIT_FACE_HAS_SUBMENUS
  KIT_FACE_HAS_DEFAULT_BUTTON_LOOK KIT_FACE_HAS_BUTTON_PRESS KIT_FACE_HAS_RIGHT_TO_LEFT
  KIT_FACE_HAS_FORM_BORDER KIT_FACE_HAS_FORM_FONT KIT_FACE_HAS_FORM_ICON KIT_FACE_HAS_WAKE_MODAL_LOOP
  KIT_FACE_HAS_WINDOW_DESCRIPTION)
