#pragma once

#include <QLoggingCategory>

// Everything the service logs goes through this category. Secrets (tokens, passwords,
// Authorization headers, bodies of sign-in and device requests) are never passed to it.
Q_DECLARE_LOGGING_CATEGORY(lcServer)
