#pragma once
#include <cstdint>

namespace jet {

// Field data types, with the engine's type codes.
inline constexpr int dbBoolean = 1;
inline constexpr int dbByte = 2;
inline constexpr int dbInteger = 3;     // 16-bit
inline constexpr int dbLong = 4;        // 32-bit
inline constexpr int dbCurrency = 5;
inline constexpr int dbSingle = 6;
inline constexpr int dbDouble = 7;
inline constexpr int dbDate = 8;
inline constexpr int dbBinary = 9;
inline constexpr int dbText = 10;
inline constexpr int dbLongBinary = 11;
inline constexpr int dbMemo = 12;
inline constexpr int dbGUID = 15;

// Field attributes.
inline constexpr std::int32_t dbFixedField = 1;
inline constexpr std::int32_t dbVariableField = 2;
inline constexpr std::int32_t dbAutoIncrField = 16;
inline constexpr std::int32_t dbUpdatableField = 32;
inline constexpr std::int32_t dbDescending = 1;  // attribute of an index field

// Table attributes: the catalogue and SQLite's own tables carry both bits of dbSystemObject.
inline constexpr std::int32_t dbHiddenObject = 1;
inline constexpr std::int32_t dbSystemObject = static_cast<std::int32_t>(0x80000002u);

// Recordset types and options.
inline constexpr int dbOpenTable = 1;
inline constexpr int dbOpenDynaset = 2;
inline constexpr int dbOpenSnapshot = 4;
inline constexpr int dbOpenForwardOnly = 8;
inline constexpr long dbAppendOnly = 8;
inline constexpr long dbSeeChanges = 512;
inline constexpr long dbReadOnly = 4;

// Options of Execute: without dbFailOnError rows that cannot be written are passed over.
inline constexpr long dbFailOnError = 128;

// Edit modes of a recordset.
inline constexpr int dbEditNone = 0;
inline constexpr int dbEditInProgress = 1;
inline constexpr int dbEditAdd = 2;

// Error numbers the engine raises (as vb::VbError with Japanese descriptions).
namespace errors {
inline constexpr long ReservedError = 3000;
inline constexpr long InvalidArgument = 3001;
inline constexpr long UpdateWithoutAddNewOrEdit = 3020;
inline constexpr long NoCurrentRecord = 3021;
inline constexpr long DuplicateKey = 3022;
inline constexpr long FileNotFound = 3024;
inline constexpr long DiskFull = 3026;
inline constexpr long ReadOnly = 3027;
inline constexpr long BadPassword = 3031;
inline constexpr long CommitWithoutBegin = 3034;
inline constexpr long TableExists = 3010;
inline constexpr long DiskOrNetworkError = 3043;
inline constexpr long InvalidPath = 3044;
inline constexpr long FileInUse = 3045;
inline constexpr long DatabaseCorrupt = 3049;
inline constexpr long CannotOpenFile = 3051;
inline constexpr long NullInIndex = 3058;
inline constexpr long TooFewParameters = 3061;  // an unknown name in a query
inline constexpr long CannotExecuteSelect = 3065;
inline constexpr long QuerySyntax = 3075;
inline constexpr long TextAfterStatement = 3142;
inline constexpr long NoSuchTable = 3078;
inline constexpr long FieldTooSmall = 3163;
inline constexpr long FieldNotUpdatable = 3164;
inline constexpr long RecordDeleted = 3167;
inline constexpr long EngineBusy = 3188;  // a call from inside the engine's own work (its busy hook)
inline constexpr long DuplicateFieldName = 3191;
inline constexpr long DatabaseExists = 3204;
inline constexpr long InvalidOperation = 3219;
inline constexpr long OperationNotSupported = 3251;
inline constexpr long RecordLocked = 3260;
inline constexpr long NoFieldsDefined = 3264;
inline constexpr long ItemNotFound = 3265;
inline constexpr long PropertyNotFound = 3270;
inline constexpr long PrimaryKeyExists = 3283;
inline constexpr long IndexExists = 3284;
inline constexpr long DdlSyntax = 3290;        // CREATE TABLE
inline constexpr long ConstraintSyntax = 3289;
inline constexpr long FieldDefinitionSyntax = 3292;
inline constexpr long AlterTableSyntax = 3293;
inline constexpr long DropSyntax = 3295;
inline constexpr long RequiredNull = 3314;
inline constexpr long ZeroLength = 3315;
inline constexpr long UnrecognizedFormat = 3343;
inline constexpr long NumericOverflow = 3349;
inline constexpr long QueryTooComplex = 3360;
inline constexpr long NameExists = 3367;
inline constexpr long TableDoesNotExist = 3376;
inline constexpr long FieldExists = 3380;
inline constexpr long ObjectClosed = 3420;
inline constexpr long ConversionError = 3421;
}  // namespace errors

}  // namespace jet
