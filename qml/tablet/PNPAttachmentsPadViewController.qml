// The tablet's attachments tab: the attachments alone (the card screen has the bar).
PNPAttachmentsView {
}
