// What the Qt face's own widgets give a screen reader: the roles, names, values
// and states the toolkit's stock widgets give, for the widgets the face draws itself.
#pragma once

// Installs the interfaces; called once the application object stands.
void InstallAccessibility();

// What the face marks its labels with (dynamic properties): a label of the
// layer's, and a line of its window's own text, which a reader reads with the window.
inline constexpr char kLayerLabel[] = "kitLayerLabel";
inline constexpr char kLineOfWindowText[] = "kitLineOfWindowText";
