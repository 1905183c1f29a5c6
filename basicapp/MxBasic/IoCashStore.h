// The cash-flow classes, their code scheme and the items apart from their
// windows: reads by code (codes passed as data), the level rule of a class
// code, and each write as one transaction on the current account-set
// database (new ids from the table's counter inside it). A write answers ""
// when stored, else the error to show.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

namespace mxbasic::iocash {

struct CClass
{
    LONG lId = 0;
    std::string sCode, sName;
    LONG lGrade = 0;
    bool bEnd = true;
};

struct CItem
{
    LONG lId = 0;
    std::string sCode, sName, sClassCode;
};

// The scheme text ("" without a row) and its two lengths (0 when missing).
std::string ReadScheme();
void SchemeLengths(const std::string& scheme, int& l1, int& l2);
// Writes the scheme: a new row when there is none, else every row's text.
CString SaveScheme(const std::string& scheme);

// Every class in code order; a class by code (found false without one).
std::vector<CClass> ReadClasses();
bool FindClass(const std::string& code, CClass& out);
bool FindClassById(LONG lId, CClass& out);
bool AnyLevel2Class();
// The items of a class code, and all items in the order the database gives.
std::vector<CItem> ReadItems(const std::string& classCode);
std::vector<CItem> ReadAllItems();
bool ItemExists(const std::string& code);
// Voucher lines use the item (IoCashTable rows of its code).
bool ItemUsed(const std::string& code);

// The level of a code under the scheme (1, 2; 0: neither length).
int LevelOf(const std::string& code, int l1, int l2);

// A new class: level 2 makes its parent a non-leaf.
CString AddClass(const std::string& code, const std::string& name, int level, int l1);
// The selected class (by id) takes the code, name and level; its old parent
// becomes a leaf again when no other subclass is left, a new parent a
// non-leaf. Refused while the class has items and its code would change.
CString ChangeClass(LONG lId, const std::string& code, const std::string& name, int level, int l1);
// Deletes the class; its parent becomes a leaf again when no other subclass
// is left.
CString DeleteClass(LONG lId, int l1);

// Items: a new one (its id in lId), a stored one by id, a delete by id.
CString InsertItem(CItem& item);
CString UpdateItem(const CItem& item);
CString DeleteItem(LONG lId);

}  // namespace mxbasic::iocash
