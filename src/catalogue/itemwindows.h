// Creation of the catalogue's list windows (services, employees, beds) and
// of the look-up list editor, and the small helpers their dialogs share.
#pragma once
#include <QString>
#include <initializer_list>

class QComboBox;
class QLabel;
class QWidget;

namespace catalogue {
// Creates the windows once (later calls do nothing while they exist),
// registers them, installs the look-up list editor for other subsystems
// and the openers of "TfwxmszForm", "TygglForm" and "TcwszForm". The front
// desk runs the rights check before calling an opener.
void createCatalogueItemForms();

// Opens the look-up list editor on one of the lists (services::LookupListKind)
// for the caller's drop-down list, as the editLookupList entry of core/services.h
// describes; false also when the editor does not exist.
bool editLookupList(int listKind, QComboBox* target);

// Selects the first entry with exactly this text, or nothing.
void selectName(QComboBox* box, const QString& name);

// A field that belongs to a switch: enabled with black labels, or
// disabled with grey ones (RGB 128,128,128); the value stays.
void setSwitchedField(QWidget* field, std::initializer_list<QLabel*> labels, bool on);
}
