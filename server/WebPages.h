#pragma once

#include "EndpointFamily.h"
#include "GrantStore.h"

#include <optional>

// The site's web pages: log-in, the stand-in identity provider for the OpenID flow,
// the token grant page and its approval, sign-up, forgot-password, terms, and the
// completion page "/iosLoginComplete" at which every web flow ends with the token in
// the fragment.
class WebPages : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse index(RequestContext &context);
    ApiResponse loginPage(RequestContext &context);
    ApiResponse loginSubmit(RequestContext &context);
    ApiResponse authenticateOpenId(RequestContext &context);
    ApiResponse providerPage(RequestContext &context);
    ApiResponse providerSubmit(RequestContext &context);
    ApiResponse authorize(RequestContext &context);
    ApiResponse approve(RequestContext &context);
    ApiResponse signupPage(RequestContext &context);
    ApiResponse signupSubmit(RequestContext &context);
    ApiResponse addressTakenPage();
    ApiResponse createAccount(const QString &fullName, const QString &email, const QString &passwordHash,
        const QString &invitation, bool welcomeBoard);
    ApiResponse simplePage(const QString &title, const QString &body, int status = 200);
    QString passwordHashOf(const std::optional<QString> &memberId) const;
    static QString tooManyAttempts();

    // The grant page for a signed-in member, with its single-use requestKey and signature.
    ApiResponse grantPage(const GrantStore::Terms &terms, const QString &applicationName);
    // Checks an authorize address's parameters; returns an error text, or nothing when valid.
    std::optional<QString> authorizeProblem(const ApiRequest &request) const;
    bool isOwnCompletionUrl(const QString &url, const ApiRequest &request) const;
    std::optional<QString> sessionMember(const ApiRequest &request);
    // Whether a return address after log-in or sign-up is the service's own grant page.
    static bool isSafeRelative(const QString &url);
    QString demoAccountsTable() const;
    static QString sessionCookie(const QString &sessionId);
};
