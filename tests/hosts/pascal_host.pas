{ A Pascal host: calls every export of the module once, through the generated unit
  modacq_pasco_usblink, and checks each result against the stand-in's built-in bench. It runs
  with the floating-point state that Free Pascal's start-up gives a program, the one Delphi
  programs have: invalid operation, zero divide and overflow unmasked. }
program pascal_host;

{$mode delphi}

uses
  SysUtils, Math, modacq_pasco_usblink;

var
  Passed: Integer = 0;
  Failed: Integer = 0;
  ControlWordAtStart: Word;
  MxcsrAtStart: LongWord;

procedure Report(const Name: string; Ok: Boolean; const Got, Wanted: string);
begin
  if (Get8087CW <> ControlWordAtStart) or (GetMXCSR <> MxcsrAtStart) then
  begin
    WriteLn(Name, ': the floating-point control words changed to x87 $',
      IntToHex(Get8087CW, 4), ', MXCSR $', IntToHex(GetMXCSR, 4));
    Set8087CW(ControlWordAtStart);
    SetMXCSR(MxcsrAtStart);
    Ok := False;
  end;
  if Ok then
    Inc(Passed)
  else
  begin
    Inc(Failed);
    WriteLn(Name, ': got ', Got, ', expected ', Wanted);
  end;
end;

procedure CheckInt(const Name: string; Got, Wanted: Integer);
begin
  Report(Name, Got = Wanted, IntToStr(Got), IntToStr(Wanted));
end;

procedure CheckDouble(const Name: string; Got, Wanted: Double);
begin
  Report(Name, Got = Wanted, FloatToStr(Got), FloatToStr(Wanted));
end;

procedure CheckSingle(const Name: string; Got: Single; Wanted: Double);
var
  WantedSingle: Single;
begin
  WantedSingle := Wanted;  { rounded to the nearest single, as the module rounds it }
  Report(Name, Got = WantedSingle, FloatToStr(Got), FloatToStr(WantedSingle));
end;

procedure CheckText(const Name: string; Got, Wanted: PAnsiChar);
begin
  Report(Name, (Got <> nil) and (StrComp(Got, Wanted) = 0), '"' + string(Got) + '"',
    '"' + string(Wanted) + '"');
end;

procedure CheckRange(const Name: string; Got, Low, High: Integer);
begin
  Report(Name, (Got >= Low) and (Got <= High), IntToStr(Got),
    IntToStr(Low) + ' to ' + IntToStr(High));
end;

{$I pascal_host_calls.inc}

{ A few cases beyond one call per entry: fixed results, the rounding of a double index, and
  the pH sensor's labels once an acquisition on its channel has made it the named sensor. }
procedure CheckBeyondOneCallEach;
begin
  CheckInt('ea(9), bad index', ea(9), -777);
  CheckDouble('ead(3), channel without sensor', ead(3), -33.0);
  CheckDouble('eadouble(2.5), index rounded to even', eadouble(2.5), 100000.0);
  CheckText('nead(3) before the pH sensor is named', nead(3), '--');
  CheckRange('ea(8), the pH sensor''s potential', ea(8), 146000, 154000);
  CheckText('nea(6)', nea(6), 'C2:pH');
  CheckText('nead(3) with the pH sensor named', nead(3), 'pH');
  CheckText('nead(4) with the pH sensor named', nead(4), 'Temp '#$B0'C');
end;

var
  EntriesChecked: Integer;
begin
  ControlWordAtStart := Get8087CW;
  MxcsrAtStart := GetMXCSR;
  if (ControlWordAtStart and $0D) <> 0 then
  begin
    WriteLn('the host does not run with Delphi''s unmasked exceptions: x87 $',
      IntToHex(ControlWordAtStart, 4));
    Halt(2);
  end;
  try
    CallEveryEntry;
    EntriesChecked := Passed + Failed;
    CheckBeyondOneCallEach;
  except
    on E: Exception do
    begin
      WriteLn('an exception reached the host: ', E.ClassName, ': ', E.Message);
      Halt(1);
    end;
  end;
  WriteLn('pascal host: ', Passed, ' passed, ', Failed, ' failed');
  if EntriesChecked <> ModacqEntryCount then
  begin
    WriteLn(EntriesChecked, ' entries were checked, the module has ', ModacqEntryCount);
    Halt(1);
  end;
  if Failed > 0 then
    Halt(1);
end.
