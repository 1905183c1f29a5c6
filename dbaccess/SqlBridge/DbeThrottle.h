// The bounds no one caller of a confined gateway can exhaust (settings of
// SOFTWARE\Corvenda\RelayServer, read when the bridge is confined), the
// client address of the request the thread runs, and the throttle of
// password checks: failed logins slow down per operator and per address, an
// operator is locked out after too many, and the hashes' work runs a few at a
// time.
#pragma once

#include <cstdint>
#include <string>

struct CGatewayBounds
{
    int ticketsPerOperator = 64;          // MaxTicketsPerOperator: live tickets of one operator
    int tokensPerOperator = 16;           // MaxHandOverTokensPerOperator: his unspent hand-over tokens
    int preLoginSessionsPerAddress = 16;  // MaxPreLoginSessionsPerAddress
    int preLoginSessions = 32;            // MaxPreLoginSessions: of all addresses
    int presenceTagsPerTicket = 32;       // MaxPresenceTagsPerTicket
    int loginDelayMs = 1000;              // LoginDelayMilliseconds: the first delay, doubling with each failure
    int maxLoginDelayMs = 16000;          // MaxLoginDelayMilliseconds
    int failedLogins = 10;                // MaxFailedLogins: an operator's failures before his lockout
    int lockoutSeconds = 1800;            // LoginLockoutSeconds: a lockout's end without the administrator
    int passwordHashes = 2;               // MaxPasswordHashes: password hashes computed at once
};
// Failed logins of a key that cost no delay.
constexpr int kFreeLoginFailures = 3;

// Reads the settings (a value missing or not above 0 keeps its default);
// log receives the throttle's events.
void LoadGatewayBounds(void (*log)(int error, const char* text));
CGatewayBounds GatewayBounds();

// The client address of the request this thread runs ("" when unknown: the
// in-process road, or a front end that does not tell it).
void SetClientAddress(const char* address);
const std::string& ClientAddress();

// One password hash's turn: at most MaxPasswordHashes at once, first come
// first served.
class CHashTurn
{
public:
    CHashTurn();
    ~CHashTurn();
    CHashTurn(const CHashTurn&) = delete;
    CHashTurn& operator=(const CHashTurn&) = delete;

private:
    uint64_t m_number;
};

// One password check of an operator (operatorKey names him in his
// database) from the request's address. The constructor waits for the turn
// of the operator and of the address (one check at a time for each) and for
// their delay, then for a hash turn; Locked() tells that the check must not
// run (the operator is locked out, or no turn came in time). Finish records
// the outcome: failed true for a wrong password, userUnknown for a login of
// no such operator (counted for the address only).
class CLoginAttempt
{
public:
    explicit CLoginAttempt(const std::string& operatorKey);
    ~CLoginAttempt();
    CLoginAttempt(const CLoginAttempt&) = delete;
    CLoginAttempt& operator=(const CLoginAttempt&) = delete;
    bool Locked() const { return m_locked; }
    void Finish(bool failed, bool userUnknown = false);

private:
    std::string m_operator, m_address;
    bool m_locked = false;
    bool m_holding = false;  // the turns of operator and address
    bool m_finished = false;
    CHashTurn* m_hash = nullptr;
};

// The key of an operator in the database a session has open: the settings
// database's (yearSet empty) or a year's own Users.
std::string OperatorKey(bool settings, const std::string& yearSet, int userId);
// Ends an operator's lockout and failures (his password was set by the
// administrator or a supervisor with the right).
void LiftLoginLock(const std::string& operatorKey);
