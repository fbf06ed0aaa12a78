import QtQuick

// The tablet's avatar screen (a sheet).
PNPAvatarSelectView {
}
