#pragma once
// Where a failure arose, as reported on the error screen after "ON LINE". Each step that can fail
// announces itself by setting Program::errorLocation before it touches a file or the printer.
// Numbers are grouped by subsystem so a report points a maintainer at the right folder.

namespace tallybook {

enum class ErrorLocation : int {
    None = 0,
    // Start-up (shell/)
    ReadContractorNames = 100,
    LoadClassMenuText = 110,
    LoadBankTable = 120,
    LoadClassTable = 130,
    AskTodayDate = 140,
    MainMenu = 150,
    HandOnPrintout = 160,
    // Register (register/)
    OpenTransactionFile = 300,
    ShowLastEntry = 310,
    IndexCheckNumbers = 315,  // the check numbers in use, read for the new-entry screen
    StoreNewEntry = 320,
    ViewReadRecord = 330,
    WriteCorrection = 340,
    PrintTransactionRecord = 350,
    ScanReadRecord = 360,
    ScanPrintListing = 370,
    PrintClassReport = 380,
    // Check printing (checks/)
    ChangeCheckNumber = 400,
    PrintCheck = 410,
    // Contractors (contractors/)
    LoadCompanyInfo = 500,
    OpenContractorFile = 510,
    TotalsReadRegister = 520,
    TotalsReadContractor = 530,
    TotalsWriteContractorTotal = 540,
    TotalsPrintListing = 545,
    Print1099ReadContractor = 550,
    Print1099Form = 560,
    // Car log (carlog/)
    OpenCarLogFile = 600,
    ShowLastLogEntry = 610,
    StoreLogEntry = 620,
    ScanReadLogRecord = 630,
    ScanPrintLogListing = 640,
    ChangeReadLogRecord = 650,
    WriteLogChange = 660,
    // Reconciliation (reconcile/)
    ReconcileStatementEntry = 700,
    ReconcileReadRegister = 710,
    ReconcileMarkCheckCleared = 720,
    ReconcilePrintReport = 730,
    ReconcileAfterDateSums = 740,
    OpenPayrollChecks = 750,
    ReadPayrollCheck = 760,
    MarkPayrollCheckCleared = 770,
    ReconcileClosedYear = 780,  // the open checks of a closed year beside the data folder
    ReconcilePrintSummary = 790,
    // Set-up program (setup/)
    SetUpReadBusiness = 800,
    SetUpWriteCompany = 810,
    SetUpWriteBank = 820,
    SetUpWriteClass = 830,
    SetUpWriteClassMenu = 840,
    SetUpOpenContractors = 850,
    SetUpWriteContractor = 860,
    SetUpWriteOpeningBalances = 870,
    SetUpCloseYear = 880,
    // The batch commands (export, newyear, log, import) have no error screen: their failures
    // name the file and the reason themselves.
};

}  // namespace tallybook
