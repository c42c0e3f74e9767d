{ Hands PrintValues the extreme value of each kind, held in Free Pascal
  variables of the kinds of the unit ValueExchange in examples/pascal (found
  with -Fu), to show they cross intact. }
program PascalEdge;

{$mode objfpc}{$H+}

uses
  ValueExchange;

var
  ABoolean: TVxBoolean = -1;  // any nonzero value is true
  AByte: TVxByte = 255;
  AInteger: TVxInteger = -1;
  ALong: TVxLong = -2147483648;
  ASingle: TVxSingle = -0.5;
  ADouble: TVxDouble = 1e20;
  AText: PChar = '';

begin
  PrintValues(ABoolean, AByte, AInteger, ALong, ASingle, ADouble, AText);
end.
