import QtQuick

// The phone's avatar screen (modal).
PNPAvatarSelectView {
}
