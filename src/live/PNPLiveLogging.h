#pragma once

#include <QLoggingCategory>

// The live layer's log categories: the update socket ("pinloom.socket") and the offline creation queue
// ("pinloom.sync"). Tokens never go through them: outgoing socket calls are logged by function and
// request id only.
Q_DECLARE_LOGGING_CATEGORY(lcSocket)
Q_DECLARE_LOGGING_CATEGORY(lcSync)
