#pragma once

#include <QLoggingCategory>

// The service layer's log category ("pinloom.service"). Tokens, passwords and the "Authorization" header
// never go through it: request failures are logged with the method and the path only.
Q_DECLARE_LOGGING_CATEGORY(lcService)
