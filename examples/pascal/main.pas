{ Obtains the seven values through GetValues, prints them itself, then hands
  them to PrintValues, which prints them a second time.

  With PREFIX set to where value-exchange is installed, build and run:
    $ LD_RUN_PATH="$PREFIX/lib" fpc -Fl"$PREFIX/lib" -opascal-example main.pas
    $ ./pascal-example
  -Fl is where the linker finds libvalue_exchange.so; the linker records
  LD_RUN_PATH as the program's run path, so it finds libvalue_exchange.so.1
  without LD_LIBRARY_PATH (fpc would split a -k-rpath= at its spaces). fpc
  builds the unit ValueExchange beside this file (valueexchange.pas), which
  declares the library's kinds and routines, with it. }
program PascalExample;

{$mode objfpc}{$H+}

uses
  SysUtils, ValueExchange;

{ The C library's standard output stream, which PrintValues writes to. }
var
  CStdout: Pointer; external 'c' name 'stdout';

function ferror(Stream: Pointer): LongInt; cdecl; external 'c';
procedure perror(Prefix: PChar); cdecl; external 'c';

const
  BooleanText: array[Boolean] of string = ('False', 'True');

var
  ABoolean: TVxBoolean;
  AByte: TVxByte;
  AInteger: TVxInteger;
  ALong: TVxLong;
  ASingle: TVxSingle;
  ADouble: TVxDouble;
  Text: array[0..255] of AnsiChar;
  ProgramName: string;

begin
  ProgramName := ExtractFileName(ParamStr(0));
  GetValues(ABoolean, AByte, AInteger, ALong, ASingle, ADouble, Text);

  try
    WriteLn('Boolean: ', BooleanText[ABoolean <> 0]);
    WriteLn('Byte: ', AByte);
    WriteLn('Integer: ', AInteger);
    WriteLn('Long: ', ALong);
    // Write's x:0:d, like Str, always uses a full stop, whatever the locale;
    // the Single is widened first, as C widens it for printf.
    WriteLn('Single: ', Double(ASingle):0:5);
    WriteLn('Double: ', ADouble:0:14);
    WriteLn('String: ', PChar(Text));
    WriteLn;
    // Free Pascal buffers Output itself: empty it before C writes.
    Flush(Output);
  except
    on E: EInOutError do
    begin
      WriteLn(StdErr, ProgramName, ': write error: ',
        SysErrorMessage(GetLastOSError));
      Halt(1);
    end;
  end;

  PrintValues(ABoolean, AByte, AInteger, ALong, ASingle, ADouble, Text);
  // PrintValues flushes C's stdout itself, as a Free Pascal program ends
  // without the C library's exit; errno still holds why a flush failed.
  if ferror(CStdout) <> 0 then
  begin
    perror(PChar(ProgramName + ': write error'));
    Halt(1);
  end;
end.
