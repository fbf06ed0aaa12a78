pragma Singleton
import QtQuick

// The intro pages' headings and lines.
QtObject {
    readonly property var headings: ["Pinora", "Boards", "Cards", "Together", "Anywhere", "Get started"]
    readonly property var lines: [
        "Organize anything, together.",
        "A board holds your lists, side by side.",
        "Cards carry the work: details, checklists and due dates.",
        "Invite your team and see changes as they happen.",
        "Your boards stay with you, even offline.",
        "Log in, or sign up for free."
    ]
}
