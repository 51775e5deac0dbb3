// What the Qt face's own widgets give a screen reader: the roles, names, values
// and states the toolkit's stock widgets give, for the widgets the face draws itself.
#pragma once

// Installs the interfaces; called once the application object stands.
void InstallAccessibility();
